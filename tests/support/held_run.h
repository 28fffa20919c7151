// A real Quorlen run held in the middle of its search for where the primers bind until the test lets it go,
// so that another run meets a working folder that a run holds, with no timing to hope for.
#pragma once

#include <string>

#include "support/workdir.h"

// The working directory's BLAST command made to stop in the first search for where the primers bind: it
// takes the file "gate.hold" away, says so in "gate.begun" and waits on the pipe "gate" until released.
// Later searches pass.
class SearchGate {
public:
    explicit SearchGate(TempWorkdir& work);
    // Lets a waiting search go, so that no search outlives the test.
    ~SearchGate();
    SearchGate(const SearchGate&) = delete;
    SearchGate& operator=(const SearchGate&) = delete;

    // Makes the next search for where the primers bind wait at the gate again.
    void hold();
    // Waits up to seconds until a search waits at the gate.
    bool waitUntilHeld(double seconds) const;
    // A search that waits goes on.
    void release();

private:
    TempWorkdir& work;
};

// A shell command line started in the background in the working directory, its output kept apart from
// TempWorkdir::run's; "exec program" makes pid() the program's.
class BackgroundRun {
public:
    BackgroundRun(const TempWorkdir& work, const std::string& commandLine);
    // Kills it when it still runs.
    ~BackgroundRun();
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;

    int pid() const { return processId; }
    // Waits up to seconds for it to end; true with how it ended as a shell tells it (128 + a signal).
    bool waitForExit(double seconds, int& exitStatus);
    std::string standardError() const;

private:
    const TempWorkdir& work;
    int processId = -1;
    bool ended = false;
    int endStatus = -1;
};
