// How many chunks of the site index are built at once: the setting, the cores and the memory each limit
// them, none makes them fewer than one or more than the chunks; MemAvailable read from /proc/meminfo's text.
#include "core/genome/chunk_builds.h"

#include <gtest/gtest.h>

namespace {

const long long GB = 1LL << 30;

TEST(ChunkBuilds, TheSettingTheCoresAndTheMemoryEachLimitThem) {
    const long long chunk = 250'000'000; // 2.5 GB a build
    struct Case {
        int requested;
        unsigned cores;
        std::optional<long long> available;
        std::size_t chunks;
        unsigned builds;
    } cases[] = {
        {0, 15, 64 * GB, 12, 12},      // as many as the chunks
        {0, 15, 64 * GB, 40, 15},      // the cores
        {0, 15, 8 * GB, 40, 3},        // the memory
        {0, 15, std::nullopt, 40, 15}, // memory unknown: the cores
        {0, 0, 64 * GB, 40, 1},        // cores unknown
        {4, 15, 64 * GB, 40, 4},       // the setting
        {1, 15, 64 * GB, 40, 1},       // one after another, as before
        {20, 15, 64 * GB, 40, 20},     // the setting past the cores
        {20, 15, 8 * GB, 40, 3},       // the memory under the setting
        {0, 15, GB, 40, 1},            // too little for one: one all the same
        {0, 15, 64 * GB, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chunkBuildsAtOnce(c.requested, c.cores, c.available, chunk, c.chunks), c.builds)
            << c.requested << " requested, " << c.cores << " cores, " << c.chunks << " chunks";
}

TEST(ChunkBuilds, AvailableMemoryIsReadFromMeminfo) {
    const std::string meminfo = "MemTotal:       32768000 kB\nMemFree:         1000000 kB\n"
                                "MemAvailable:   20683016 kB\nHugePages_Total:       0\n";
    EXPECT_EQ(availableMemoryOf(meminfo), 20683016LL * 1024);
    EXPECT_EQ(availableMemoryOf("MemTotal:       32768000 kB\nMemFree:         1000000 kB\n"), std::nullopt)
        << "a kernel before 3.14 has no MemAvailable";
    EXPECT_EQ(availableMemoryOf(""), std::nullopt);
}

} // namespace
