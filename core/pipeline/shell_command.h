// The one place that runs outside programs: builds safe shell words and reports how a command ended.
#pragma once

#include <string>

// The text as one shell word, whatever blanks, quotes or ";" it holds.
std::string shellQuote(const std::string& text);

struct CommandResult {
    int exitStatus = 0;   // the program's exit status, or 128 + signal
    std::string failure;  // empty when the command ran and exited with 0
    bool ok() const { return failure.empty(); }
};

// Runs command through the shell and waits for it; failure names programName and says what went wrong.
[[nodiscard]] CommandResult runShellCommand(const std::string& command, const std::string& programName);
