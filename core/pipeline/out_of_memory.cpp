// The line that says a design run ran out of memory, and in which step.
#include "core/pipeline/out_of_memory.h"

#include <sys/resource.h>

std::string outOfMemoryText(const std::string& step) {
    rlimit limit{};
    std::string why = "the machine's memory is used up";
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        why = "this process may use at most " + std::to_string(limit.rlim_cur / (1024 * 1024)) +
              " MB of address space (ulimit -v): raise the limit";
    return "out of memory while " + step + " (" + why + ")";
}
