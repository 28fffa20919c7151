// How many cores this process may run on, and how a run shares them out between work side by side.
#include "core/system/usable_cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

int usableCoresOf(unsigned machineCores, int affinityCores) {
    int cores = static_cast<int>(std::min(machineCores, 1U << 20));
    if (affinityCores > 0)
        cores = cores > 0 ? std::min(cores, affinityCores) : affinityCores;
    return std::max(1, cores);
}

int usableCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // A process may run on more CPUs than the set holds (over 1024): then the machine's count stands.
    const int affinity = sched_getaffinity(0, sizeof(allowed), &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
    return usableCoresOf(std::thread::hardware_concurrency(), affinity);
}

int coresShare(int cores, int parts) {
    return parts > 0 ? std::max(1, cores / parts) : std::max(1, cores);
}

int coresLeftBeside(int cores, int busy) {
    return std::max(1, cores - busy);
}
