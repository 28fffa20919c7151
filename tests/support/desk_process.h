// Desktop programs started in the background on a virtual display, as a user starts them, and their
// installation directory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/virtual_display.h"

class BackgroundProgram {
public:
    // Starts program in workdir on the display with standard output and error kept in files.
    BackgroundProgram(const VirtualDisplay& display, const std::string& workdir, const std::string& program);
    // Kills the program and everything it started that still runs.
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    int pid() const { return programPid; }
    // Waits up to seconds for the program to end; true with its exit status when it did.
    bool waitForExit(double seconds, int& exitStatus);
    // The processes it started, and those they started, still running.
    std::vector<int> startedProcesses() const;
    std::string standardOutput() const;
    std::string standardError() const;

private:
    ScratchDir scratch{"background"};
    int programPid = -1;
    bool ended = false;
};

// quorlen-desk installed in a scratch folder, as `make install` lays it out, and a display to run it on.
class DeskInstallation {
public:
    DeskInstallation();

    const std::string& path() const { return folder; }
    std::string file(const std::string& relative) const { return folder + "/" + relative; }
    // Starts the installed quorlen-desk in the installation directory.
    std::unique_ptr<BackgroundProgram> start() const;
    // The main window of a started quorlen-desk once it shows; "" when it does not come.
    std::string mainWindow(const BackgroundProgram& desk) const;

    VirtualDisplay display;

private:
    ScratchDir scratch{"desk-install"};
    std::string folder;
};

// Waits up to seconds for a process that a background program started to end.
bool waitForProcessEnd(int pid, double seconds);
// Installs the built programs and their data into folder, as `make install` does.
void installInto(const std::string& folder);
// Sets one key of a key/value file.
void setKey(const std::string& file, const std::string& key, const std::string& value);
// The lines of text, without their line ends.
std::vector<std::string> linesOf(const std::string& text);
