// The one place that runs outside programs: builds safe shell words and reports how a command ended.
#include "core/pipeline/shell_command.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sys/wait.h>

std::string shellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

CommandResult runShellCommand(const std::string& command, const std::string& programName) {
    std::cout.flush();
    std::cerr.flush();
    CommandResult result;
    int status = std::system(command.c_str());
    if (status == -1) {
        result.exitStatus = -1;
        result.failure = programName + " could not be started: " + std::strerror(errno);
    } else if (WIFSIGNALED(status)) {
        result.exitStatus = 128 + WTERMSIG(status);
        result.failure = programName + " was killed by signal " + std::to_string(WTERMSIG(status));
    } else if (WEXITSTATUS(status) != 0) {
        result.exitStatus = WEXITSTATUS(status);
        if (result.exitStatus == 127)
            result.failure = programName + " could not be started (not found)";
        else if (result.exitStatus == 126)
            result.failure = programName + " could not be started (not executable)";
        else
            result.failure = programName + " failed with exit status " + std::to_string(result.exitStatus);
    }
    return result;
}
