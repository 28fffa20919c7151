// Tests of the text helpers: number formatting, splitting and chunking.
#include "core/text/text_utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <optional>
#include <sstream>

namespace {

using Tokens = std::vector<std::string>;

// The remainder is what gets written: 300 leaves 44, which is 2C, and 256 wraps round to 00.
// Values below 16 keep their leading zero.
TEST(TextUtils, Hex256GivesTwoUpperCaseDigitsOfTheValueModulo256) {
    const struct {
        int value;
        const char* expected;
    } cases[] = {{0, "00"}, {5, "05"}, {10, "0A"}, {171, "AB"}, {255, "FF"}, {256, "00"}, {300, "2C"}};
    for (const auto& c : cases)
        EXPECT_EQ(hex256(c.value), c.expected) << "value " << c.value;
}

// The width is a minimum for the text with its sign: "-5" has two characters, so width 3 puts one
// zero before the minus. Longer text is never cut, and a zero or negative width adds nothing.
TEST(TextUtils, StroffillPadsWithZerosInFrontOfTheWholeText) {
    const struct {
        int value;
        int width;
        const char* expected;
    } cases[] = {{7, 3, "007"},   {1234, 3, "1234"}, {123, 3, "123"}, {-5, 3, "0-5"},
                 {-12, 3, "-12"}, {0, 0, "0"},       {42, -2, "42"},  {0, 4, "0000"}};
    for (const auto& c : cases)
        EXPECT_EQ(stroffill(c.value, c.width), c.expected) << c.value << " width " << c.width;
}

// strof2 keeps both decimals even for a whole value. 1e30 has 31 digits before the point, which
// with the point and two decimals makes 34 characters.
TEST(TextUtils, NumberTextFormats) {
    EXPECT_EQ(strof(-42), "-42");
    EXPECT_EQ(strof2(3.14159), "3.14");
    EXPECT_EQ(strof2(-0.5), "-0.50");
    EXPECT_EQ(strof2(2.0), "2.00");
    // Wider than any fixed buffer a formatter might guess.
    EXPECT_EQ(strof2(1e30).size(), 34u);
}

// Leading blanks are skipped, an exponent counts and the rest is ignored, so " -3e2px" is -300. A
// result of 0 does not tell a real zero from text; wholeRealOf does.
TEST(TextUtils, ValOfReadsTheLeadingNumberAndGivesZeroForText) {
    EXPECT_DOUBLE_EQ(valOf("12.5"), 12.5);
    EXPECT_DOUBLE_EQ(valOf(" -3e2px"), -300.0);
    EXPECT_DOUBLE_EQ(valOf("abc"), 0.0);
    EXPECT_DOUBLE_EQ(valOf(""), 0.0);
}

// Blanks around the number are allowed, but not inside it, and a sign needs a digit after it. A
// value past the int range gives nullopt here, where intOf would clamp it. "15O" ends in the
// letter O.
TEST(TextUtils, WholeNumberOfAcceptsOnlyPlainlyWrittenIntegers) {
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"32000000", 32000000},
        {" 40 ", 40},
        {"+7", 7},
        {"-5", -5},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT_MIN},
        {"32,000,000", std::nullopt},
        {"3.2e7", std::nullopt},
        {"32000000x", std::nullopt},
        {"forty", std::nullopt},
        {"15O", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholeNumberOf(c.first), c.second) << "'" << c.first << "'";
}

// The same rules as wholeNumberOf with a wider range: 3000000000 is too large for an int but is
// read here, and one step past either limit gives nullopt.
TEST(TextUtils, WholeLongOfReadsTheWholeLongLongRangeAndNothingPast) {
    const std::vector<std::pair<std::string, std::optional<long long>>> cases = {
        {"9223372036854775807", LLONG_MAX},
        {"-9223372036854775808", LLONG_MIN},
        {" 3000000000\t", 3000000000LL},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"+", std::nullopt},
        {"12 ", 12},
        {"1e3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholeLongOf(c.first), c.second) << "'" << c.first << "'";
}

// Stricter about blanks than the integer readers: "1.5 " is refused here, while wholeLongOf takes
// "12 ".
TEST(TextUtils, WholeRealOfReadsOnlyAWholeNumber) {
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"40.1", 40.1},     {"1e-05", 1e-05},       {"0", 0.0},          {"-2.5", -2.5},
        {"", std::nullopt}, {"1.5x", std::nullopt}, {"x", std::nullopt}, {"1.5 ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholeRealOf(c.first), c.second) << "'" << c.first << "'";
    // The view covers only "2.5" of "2.5e1". A reader that ran on to the terminating null would
    // see the exponent and give 25.
    EXPECT_EQ(wholeRealOf(std::string_view("2.5e1", 3)), 2.5) << "a view ends where it ends";
}

// The second argument is a set of single characters, not one separator string: ",;" cuts at
// either. A blank outside the set stays in its token, as in "KEY NAME", and an empty set leaves
// the text in one piece.
TEST(TextUtils, StrSplitCountsRunsOfDelimitersAsOneAndGivesNoEmptyTokens) {
    const struct {
        const char* text;
        const char* delimiters;
        Tokens expected;
    } cases[] = {
        {",a,,b,", ",", {"a", "b"}},
        {"a==b", "=", {"a", "b"}},
        {"KEY NAME=v=w", "=", {"KEY NAME", "v", "w"}},
        {"===", "=", {}},
        {"", ",", {}},
        {"abc", ",", {"abc"}},
        {"a b\tc", " \t", {"a", "b", "c"}},
        {"a;b,c", ",;", {"a", "b", "c"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str_split(c.text, c.delimiters), c.expected)
            << "\"" << c.text << "\" on \"" << c.delimiters << "\"";
}

TEST(TextUtils, StrSplitLeavesACallersTokeniserStateAlone) {
    // A caller halfway through its own strtok loop splits each row; a split that used strtok's hidden
    // state would end the outer loop after the first row.
    char rows[] = "1,2;3,4,5;6";
    // Comparing whole rows shows both that the outer loop reached the third row and that each
    // split saw only its own row.
    std::vector<Tokens> cells;
    // strtok overwrites each ';' with a null, which is why rows is a writable array and why row
    // can be passed on as a complete string.
    for (char* row = std::strtok(rows, ";"); row; row = std::strtok(nullptr, ";"))
        cells.push_back(str_split(row, ","));
    EXPECT_EQ(cells, (std::vector<Tokens>{{"1", "2"}, {"3", "4", "5"}, {"6"}}));
}

// Comma and blank both separate here. A token that is not a number keeps its place as 0.0, while
// an empty one vanishes, so "1.5, x,,-2" gives three values.
TEST(TextUtils, StrSplitDoubleConvertsEveryToken) {
    EXPECT_EQ(str_split_double("1.5, x,,-2", ", "), (std::vector<double>{1.5, 0.0, -2.0}));
    EXPECT_TRUE(str_split_double(",,", ",").empty());
}

// A double colon counts as one cut, so no empty part appears between "host" and "80".
TEST(TextUtils, TranslateAddrSplitsOnColons) {
    EXPECT_EQ(translateAddr("host::80:x"), (Tokens{"host", "80", "x"}));
}

// Each vector also ends its own line: the first gives "a.b." and a newline, the empty one just a
// newline.
TEST(TextUtils, VectorOutputEndsEveryElementWithADot) {
    std::ostringstream out;
    out << Tokens{"a", "b"} << Tokens{};
    EXPECT_EQ(out.str(), "a.b.\n\n");
}

// A prefix or suffix longer than the text must give false without reading outside it, as with
// "PRIM" and "SEQ". An empty prefix matches.
TEST(TextUtils, StartsWithAndEndsWith) {
    EXPECT_TRUE(startsWith("PRIMER_LEFT_0", "PRIMER_LEFT"));
    EXPECT_TRUE(startsWith("abc", ""));
    EXPECT_FALSE(startsWith("PRIM", "PRIMER"));
    EXPECT_FALSE(startsWith("xPRIMER", "PRIMER"));
    EXPECT_TRUE(endsWith("PRIMER_LEFT_0_SEQUENCE", "SEQUENCE"));
    EXPECT_FALSE(endsWith("SEQ", "SEQUENCE"));
    EXPECT_FALSE(endsWith("SEQUENCEx", "SEQUENCE"));
}

// The last chunk holds what is left, so nine letters by four give 4, 4 and 1. A size below 1
// counts as 1, which keeps the cutting moving forward, and empty text gives no chunk.
TEST(TextUtils, ChopStringCutsConsecutiveChunks) {
    const struct {
        const char* text;
        int n;
        Tokens expected;
    } cases[] = {
        {"ACGTACGTA", 4, {"ACGT", "ACGT", "A"}},
        {"ACGTACGT", 4, {"ACGT", "ACGT"}},
        {"ACG", 10, {"ACG"}},
        {"", 4, {}},
        {"abc", 1, {"a", "b", "c"}},
        {"abc", 0, {"a", "b", "c"}},
        {"abc", -3, {"a", "b", "c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chopString(c.text, c.n), c.expected) << "\"" << c.text << "\" by " << c.n;
}

TEST(TextUtils, ReverseStringAndCopy) {
    EXPECT_EQ(reverseString("ACGTT"), "TTGCA");
    EXPECT_EQ(reverseString(""), "");
    // The copy is an array that the caller owns and must release with delete[].
    char* copy = cpystr("primer");
    EXPECT_STREQ(copy, "primer");
    delete[] copy;
}

TEST(TextUtils, BoolXorIsTrueForExactlyOne) {
    EXPECT_FALSE(bool_xor(false, false));
    EXPECT_TRUE(bool_xor(true, false));
    EXPECT_TRUE(bool_xor(false, true));
    EXPECT_FALSE(bool_xor(true, true));
}

} // namespace
