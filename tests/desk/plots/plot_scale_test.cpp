// The plots' scale and texts: round tick values, labels that take the first free place, axis entries that
// are refused with the reason.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "desk/plots/label_place.h"
#include "desk/plots/plot_entry.h"
#include "desk/plots/plot_ticks.h"

namespace {

std::vector<std::string> texts(const std::vector<axisTick>& ticks) {
    std::vector<std::string> written;
    for (const axisTick& tick : ticks)
        written.push_back(tick.text);
    return written;
}

TEST(PlotTicks, RoundStepsWithinTheBoundsAndNoMoreThanAsked) {
    const struct {
        double low, high;
        int most;
        std::vector<std::string> ticks;
    } cases[] = {
        {0, 40, 6, {"0", "10", "20", "30", "40"}},
        // Widened bounds: the ends fall between steps.
        {0.909, 55, 6, {"10", "20", "30", "40", "50"}},
        {0, 40, 2, {"0", "20", "40"}},
        {2.5, 3.4, 5, {"2.6", "2.8", "3.0", "3.2", "3.4"}},
        {-5, 5, 5, {"-4", "-2", "0", "2", "4"}},
        {-0.3, 0.3, 3, {"-0.2", "0.0", "0.2"}},
        {0, 1000000, 4, {"0", "500000", "1000000"}},
        {1e-3, 3e-3, 2, {"0.001", "0.002", "0.003"}},
        // Equal bounds: one tick; at most 0 asked counts as 1.
        {7, 7, 5, {"7"}},
        {0, 30, 0, {"0"}},
        // Bounds that are no axis.
        {5, 1, 5, {}},
        {NAN, 1, 5, {}},
        {0, INFINITY, 5, {}},
    };
    for (const auto& c : cases) {
        const std::vector<axisTick> ticks = axisTicks(c.low, c.high, c.most);
        EXPECT_EQ(texts(ticks), c.ticks) << c.low << " to " << c.high << ", at most " << c.most;
        for (const axisTick& tick : ticks)
            EXPECT_TRUE(tick.value >= c.low - 1e-12 && tick.value <= c.high + 1e-12) << tick.text;
    }
}

TEST(LabelPlace, EachTextTakesTheFirstPlaceInsideThatCoversNothingTaken) {
    const pixelBox within{0, 0, 100, 100};
    labelPlacer placer;
    placer.reserve({10, 10, 5, 5});
    // The first place covers the reserved box; the second is free.
    EXPECT_EQ(placer.place({{12, 12, 20, 10}, {15, 10, 20, 10}}, within).value().x, 15);
    // Touching edges do not overlap: a box from 35 begins where the one from 15 of width 20 ends.
    EXPECT_EQ(placer.place({{35, 10, 20, 10}}, within).value().x, 35);
    // Outside within, or covering a text placed before: left out.
    EXPECT_FALSE(placer.place({{90, 90, 20, 10}, {20, 5, 10, 10}}, within).has_value());
    // Boxes near the end of the int range do not overflow.
    labelPlacer far;
    far.reserve({2147483600, 0, 40, 10});
    EXPECT_FALSE(far.place({{2147483630, 5, 10, 10}}, {0, 0, 2147483647, 100}).has_value());
    EXPECT_TRUE(far.place({{2147483640, 0, 7, 10}}, {0, 0, 2147483647, 100}).has_value());
}

TEST(PlotEntry, RangeListsPassAndAnythingElseIsNamed) {
    const struct {
        const char* entry;
        const char* problem;
    } cases[] = {
        {"3'1-3'5", ""},
        {"1-5,3'1", ""},
        {"5'12", ""},
        {"3'1-3'5|0-40", ""},
        {"1|0.5-2.25", ""},
        {"garbage", "\"garbage\" is not a base (such as 12, 5'12 or 3'1)"},
        {"", "an empty range"},
        {"1-5,", "an empty range"},
        {"1-5, 3'1", "\" 3'1\" is not a base (such as 12, 5'12 or 3'1)"},
        {"x'1", "\"x'1\" is not a base (such as 12, 5'12 or 3'1)"},
        {"3'", "\"3'\" is not a base (such as 12, 5'12 or 3'1)"},
        {"0-5", "\"0\": bases count from 1"},
        {"1-2-3", "\"1-2-3\" has more than two ends"},
        {"1-5|7", "the axis bounds \"7\" are not two numbers such as 0-40"},
        {"1-5|-5-5", "the axis bounds \"-5-5\" are not two numbers such as 0-40"},
        {"1-5|10-0", "the axis bounds \"10-0\" do not rise"},
        {"1-5|0-40|3", "more than one \"|\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(axisEntryProblem(c.entry), c.problem) << c.entry;
}

TEST(PlotEntry, ABadEntryKeepsTheEntriesTakenBeforeAndSaysWhichInOneLine) {
    plotEntryCheck check;
    check.start("3'1-3'5", "5'1-3'1");
    EXPECT_FALSE(check.accept("3'1-3'5", "garbage"));
    EXPECT_EQ(check.message(), "Y axis \"garbage\" cannot be plotted: \"garbage\" is not a base (such as 12, "
                               "5'12 or 3'1); the plots keep their last good entries");
    EXPECT_EQ(check.y(), "5'1-3'1");
    EXPECT_FALSE(check.accept("1-", "1"));
    EXPECT_EQ(check.message().rfind("X axis \"1-\" cannot be plotted: \"\" is not a base", 0), 0u)
        << check.message();
    EXPECT_TRUE(check.accept("1-5|0-10", "3'1"));
    EXPECT_EQ(check.message(), "");
    EXPECT_EQ(check.x(), "1-5|0-10");
    EXPECT_EQ(check.y(), "3'1");
}

} // namespace
