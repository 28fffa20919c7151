// The error that stops a design run.
#include "core/tools/run_failure.h"

#include <cerrno>
#include <cstring>

void failOnFile(const std::string& action, const std::string& path) {
    // Quoted, so a blank at either end of the name shows.
    throw RunFailure("cannot " + action + " '" + path + "': " + std::strerror(errno));
}
