// The number of chunk builds at once, from the cores this process may run on and /proc/meminfo.
#include "core/genome/chunk_builds.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/system/usable_cores.h"

unsigned chunkBuildsAtOnce(int requested, unsigned cores, std::optional<long long> availableBytes,
                           long long largestChunkBases, std::size_t chunks) {
    long long builds = requested > 0 ? requested : std::max(1U, cores);
    const long long perBuild = std::max(1LL, largestChunkBases) * CHUNK_BUILD_BYTES_A_BASE;
    if (availableBytes)
        builds = std::min(builds, *availableBytes / perBuild);
    builds = std::min(builds, static_cast<long long>(chunks));
    return static_cast<unsigned>(std::max(1LL, builds));
}

std::optional<long long> availableMemoryOf(const std::string& meminfo) {
    std::istringstream lines(meminfo);
    std::string name, unit;
    long long amount = 0;
    while (lines >> name >> amount) {
        std::getline(lines, unit);
        if (name == "MemAvailable:")
            return unit.find("kB") != std::string::npos ? amount * 1024 : amount;
    }
    return std::nullopt;
}

unsigned machineChunkBuilds(int requested, long long largestChunkBases, std::size_t chunks) {
    std::ifstream in("/proc/meminfo");
    std::ostringstream text;
    text << in.rdbuf();
    // A system without the file (or the line) limits the builds by the cores and the setting alone.
    return chunkBuildsAtOnce(requested, static_cast<unsigned>(usableCores()), availableMemoryOf(text.str()),
                             largestChunkBases, chunks);
}
