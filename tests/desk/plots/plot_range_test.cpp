// Typed locations and ranges, and their conversion to clamped, ordered per-base indices.
#include "desk/plots/plot_range.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(PlotRange, LocationSyntax) {
    const struct {
        const char* text;
        int from3Prime;
        int from;
    } cases[] = {
        {"3'1", 1, 0},
        {"5'1", 0, 0},
        {"1", 0, 0},
        {"x'1", 0, 0},
        {"12", 0, 11},
        {"3'12'7", 1, 11},
        // Empty tokens are skipped: a leading apostrophe changes nothing, a trailing one leaves one token.
        {"'3'5", 1, 4},
        {"3'", 0, 2},
        // No number reads as 0, so the count is -1; apostrophes only read the same way.
        {"abc", 0, -1},
        {"3'abc", 1, -1},
        {"''", 0, -1},
        // Counts beyond int clamp instead of overflowing.
        {"-2147483648", 0, INT_MIN},
        {"3'99999999999", 1, INT_MAX - 1},
    };
    for (const auto& c : cases) {
        range location = parseLoc(c.text);
        EXPECT_EQ(location.from3Prime, c.from3Prime) << c.text;
        EXPECT_EQ(location.from, c.from) << c.text;
    }
}

TEST(PlotRange, RangeListSyntax) {
    using Ranges = std::vector<std::tuple<int, int, int, int>>;
    const struct {
        const char* text;
        Ranges expected;
    } cases[] = {
        {"3'1-3'5", {{1, 0, 1, 4}}},
        {"1-5,3'1", {{0, 0, 0, 4}, {1, 0, 1, 0}}},
        {"5-1", {{0, 4, 0, 0}}},
        {"1-2-3", {{0, 0, 0, 1}}},
        {",,3'2,,", {{1, 1, 1, 1}}},
        {"5'1-3'1", {{0, 0, 1, 0}}},
        {"", {}},
        {"1,-,2", {{0, 0, 0, 0}, {0, 1, 0, 1}}},
    };
    for (const auto& c : cases) {
        Ranges parsed;
        for (const range& r : parseRange(c.text))
            parsed.emplace_back(r.from3Prime, r.from, r.to3Prime, r.to);
        EXPECT_EQ(parsed, c.expected) << c.text;
    }
}

TEST(PlotRange, BoundClampsInPlace) {
    const struct {
        int value, low, high, expected;
    } cases[] = {
        {5, 0, 3, 3},
        {-1, 0, 3, 0},
        {2, 0, 3, 2},
        {0, 0, 3, 0},
        {3, 0, 3, 3},
        // Upper limit first: with low above high, a value above high becomes high.
        {0, 0, -1, -1},
        {INT_MIN, 0, 19, 0},
    };
    for (const auto& c : cases) {
        int value = c.value;
        EXPECT_EQ(bound(value, c.low, c.high), c.expected) << c.value;
        EXPECT_EQ(value, c.expected) << c.value;
    }
}

TEST(PlotRange, LocationsBecomeClampedOrderedIndicesCountedFromTheThreePrimeEnd) {
    const struct {
        const char* text;
        int from, to;
    } cases[] = {
        {"3'1", 0, 0},
        {"1", 19, 19},
        {"5'1", 19, 19},
        {"12", 8, 8},
        {"3'1-3'5", 0, 4},
        {"1-5", 15, 19},
        {"5-1", 15, 19},
        {"5'1-3'1", 0, 19},
        // Beyond the primer: clamped to its last or first base.
        {"3'25", 19, 19},
        {"25", 0, 0},
        {"3'0", 0, 0},
        {"abc", 19, 19},
        {"99999999999", 0, 0},
        {"3'0-3'99999999999", 0, 19},
    };
    for (const auto& c : cases) {
        range indices = getrealrange(20, parseRange(c.text).at(0));
        EXPECT_EQ(indices.from, c.from) << c.text;
        EXPECT_EQ(indices.to, c.to) << c.text;
    }
    EXPECT_EQ(getrealposition(20, 1, 3), 3);
    EXPECT_EQ(getrealposition(20, 0, 3), 16);
    EXPECT_EQ(getrealposition(20, 0, INT_MIN), INT_MAX);
}

} // namespace
