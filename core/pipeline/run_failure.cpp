// The error that stops a design run.
#include "core/pipeline/run_failure.h"

#include <cerrno>
#include <cstring>

void failOnFile(const std::string& action, const std::string& path) {
    throw RunFailure("cannot " + action + " " + path + ": " + std::strerror(errno));
}
