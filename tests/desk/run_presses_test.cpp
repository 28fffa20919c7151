// Presses on Run: one run per click of the user, whatever a double click or a busy window queues.
#include "desk/run_presses.h"

#include <gtest/gtest.h>

namespace {

TEST(RunPresses, OnlySinglePressesAfterTheLastRunEndedStartARun) {
    runPressFilter presses;
    EXPECT_TRUE(presses.startsRun(true, 5000)) << "the first press of the program's life";
    EXPECT_FALSE(presses.startsRun(false, 5000)) << "a double press before any run";
    presses.runEnded(5000, 1200, 250);
    const struct {
        bool single;
        std::uint32_t time;
        bool starts;
    } cases[] = {
        {true, 5150, false},  // a double click's second press, queued while the run went on
        {false, 5150, false}, // and its double press
        {true, 6199, false},  // the last moment of the run
        {true, 6200, true},   // the run has ended
        {false, 9000, false}, // a double press never starts one
    };
    for (const auto& press : cases)
        EXPECT_EQ(presses.startsRun(press.single, press.time), press.starts) << press.time;
}

TEST(RunPresses, ADoubleClickOnARunThatEndsAtOnceStartsOneRun) {
    runPressFilter presses;
    ASSERT_TRUE(presses.startsRun(true, 1000));
    presses.runEnded(1000, 20, 250);
    EXPECT_FALSE(presses.startsRun(true, 1180)) << "the second press of the double click";
    EXPECT_TRUE(presses.startsRun(true, 1250)) << "a click of its own";
}

TEST(RunPresses, ServerTimeWrappingAroundStillOrdersPresses) {
    runPressFilter presses;
    presses.runEnded(0xFFFFFF00u, 0x200, 250); // ends at 0x100 after the wrap
    EXPECT_FALSE(presses.startsRun(true, 0xFFFFFFF0u));
    EXPECT_FALSE(presses.startsRun(true, 0x50));
    EXPECT_TRUE(presses.startsRun(true, 0x100));
}

} // namespace
