// Outside numbers to int: truncation, clamping at the ends of the range, NaN, and atoi's reading.
#include "core/text/int_conversion.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// Two tables drive the two routes to int, from a double and from text, and a failure names the
// input at fault. The doubles near the limits pin the exact edge: 2147483646.7 still fits and
// gives 2147483646, while 2147483648.0 is one past INT_MAX.
TEST(IntConversion, TruncToIntClampsBeyondTheRangeAndReadsNanAsZero) {
    const struct {
        double value;
        int expected;
    } cases[] = {
        {3.9, 3},
        {-1.5, -1},
        {1E152, INT_MAX},
        {-1E152, INT_MIN},
        {NAN, 0},
        {INFINITY, INT_MAX},
        {-INFINITY, INT_MIN},
        {2147483648.0, INT_MAX},
        {-2147483649.0, INT_MIN},
        {2147483646.7, 2147483646},
        {-2147483648.5, INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(truncToInt(c.value), c.expected) << c.value;
}

// Reading stops at the first character that cannot continue an integer, so "3.9" gives 3.
TEST(IntConversion, IntOfReadsLikeAtoiButClamps) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"12", 12},
        {"  -7x", -7},
        {"abc", 0},
        {"", 0},
        {"3.9", 3},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999", INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(intOf(c.text), c.expected) << '"' << c.text << '"';
}

} // namespace
