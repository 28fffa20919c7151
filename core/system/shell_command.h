// The one place that runs outside programs: starts them directly or through the shell, builds safe shell
// words and reports how a command ended.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The text as one shell word, whatever blanks, quotes or ";" it holds.
std::string shellQuote(const std::string& text);

struct CommandResult {
    int exitStatus = 0;  // the program's exit status, or 128 + signal
    std::string failure; // empty when the command ran and exited with 0
    bool ok() const { return failure.empty(); }
};

// A command as a setting gives it, followed by words and redirections of our own.
struct CommandLine {
    explicit CommandLine(std::string configuredText, std::vector<std::string> ownArguments = {})
        : configured(std::move(configuredText)), arguments(std::move(ownArguments)) {}

    std::string configured; // the user's text, e.g. "bin/quorlen-blastall -F F"; may be shell code
    std::vector<std::string> arguments; // our own words, each passed as it is (quoted when the shell runs)
    std::string inputFile;              // standard input read from this file, when not empty
    // Standard output and error written to these files when not empty, each made afresh (a link or file
    // there is removed, never written through; a device such as /dev/null is written as it is). Opened by
    // this program, so a relative name is taken from its folder, not from workingDirectory.
    std::string outputFile;
    std::string errorFile;
    std::string workingDirectory; // run in this folder, when not empty
    // Above 0: the command runs in a process group of its own, ended once it has run this many seconds.
    int timeoutSeconds = 0;
    // Variables set for the command (name, value) unless this program's environment already has them: the
    // user's own value wins.
    std::vector<std::pair<std::string, std::string>> environmentDefaults;
};

// Whether the configured text means more than plain words split at blanks: quotes, "$", ";", pipes,
// redirections, globs, variable assignments, shell keywords and the like.
bool needsShell(const std::string& configured);
// The whole command as one shell text: the configured text as it is, then our words and redirections quoted;
// standard output and error are taken from the files runCommand opens, at descriptors 8 and 9.
std::string shellText(const CommandLine& command);

// Runs the command and waits for it: started directly when its configured text is plain words, else
// through the shell. The failure names programName and says what went wrong, e.g. "<programName> gave no
// answer within 2 s: stopped". While a command with a time limit runs, Ctrl-C or a request to end this
// program is passed on to its process group first.
[[nodiscard]] CommandResult runCommand(const CommandLine& command, const std::string& programName);
// Runs a text through the shell and waits for it; failure as above.
[[nodiscard]] CommandResult runShellCommand(const std::string& command, const std::string& programName);
