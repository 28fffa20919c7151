// Tests of the cores a process may use: its affinity narrows the machine's count, and shares never reach 0.
#include "core/system/usable_cores.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>

// The tests check the core count first as plain arithmetic on given numbers, then on a real thread
// bound to one CPU, and last how a count is divided into shares.
TEST(UsableCores, TheAffinityNarrowsTheMachinesCountAndNeitherUnknownCountsAsNone) {
    const struct {
        unsigned machine;
        int affinity;
        int usable;
    } cases[] = {
        {15, 15, 15}, {15, 2, 2}, {4, 8, 4}, {0, 3, 3}, {6, 0, 6}, {6, -1, 6}, {0, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(usableCoresOf(c.machine, c.affinity), c.usable) << c.machine << " " << c.affinity;
}

TEST(UsableCores, AThreadBoundToOneCpuHasOneCore) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    // CPU 0 may be outside the allowed set, and binding to a CPU that is not allowed would fail.
    int first = 0;
    while (!CPU_ISSET(first, &allowed))
        ++first;
    int cores = 0;
    // On a thread of its own: the test program's other threads keep their cores.
    std::thread bound([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        // Process number 0 means the calling thread. If binding fails, cores stays 0 and the check
        // after the join reports it.
        if (sched_setaffinity(0, sizeof(one), &one) == 0)
            cores = usableCores();
    });
    bound.join();
    EXPECT_EQ(cores, 1);
    EXPECT_EQ(usableCores(), usableCoresOf(std::thread::hardware_concurrency(), CPU_COUNT(&allowed)));
}

// Shares round down, 15 / 4 = 3, and 2 / 3 is raised from 0 to 1. With 0 parts the full count
// comes back.
TEST(UsableCores, SharesAndWhatIsLeftAreAtLeastOne) {
    const struct {
        int cores;
        int parts;
        int share;
        int left;
    } cases[] = {
        {15, 4, 3, 11}, {15, 1, 15, 14}, {2, 1, 2, 1}, {1, 1, 1, 1}, {2, 3, 1, 1}, {8, 0, 8, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coresShare(c.cores, c.parts), c.share) << c.cores << "/" << c.parts;
        EXPECT_EQ(coresLeftBeside(c.cores, c.parts), c.left) << c.cores << "-" << c.parts;
    }
}
