// Tests of the escape map and of undoing backslash escapes.
#include "core/config/escape_map.h"

#include <gtest/gtest.h>

namespace {

TEST(EscapeMap, InitFillsTheSixEntriesOnceAndUnknownCharactersReadAsEmpty) {
    initAdvMap();
    initAdvMap();
    EXPECT_EQ(ESCMAP.size(), 6u);
    EXPECT_EQ(ESCMAP[","], ";");
    EXPECT_EQ(ESCMAP["q"], "");
    EXPECT_EQ(ESCMAP.size(), 6u);
}

TEST(EscapeMap, EvalEscapedStringReplacesEscapes) {
    const struct {
        std::string text;
        bool stripQuotes;
        std::string expected;
    } cases[] = {
        {"\"a\\tb\"", true, "a\tb"},
        {"\"a\\tb\"", false, "\"a\tb\""},
        {"x\\,y", false, "x;y"},
        {"x\\qy", false, "xy"},
        {"end\\", false, "end\\"},
        {"\\n\\r\\\"\\\\", false, "\n\r\"\\"},
        // An escaped backslash does not escape what follows it.
        {"\\\\n", false, "\\n"},
        {"\"open", true, "open"},
        {"close\"", true, "close"},
        {"\"", true, ""},
        {"\"\"", true, ""},
        {"", true, ""},
        {"plain", true, "plain"},
        // Quotes are stripped before escapes are read: an escaped closing quote goes, its backslash stays.
        {"\"say \\\"", true, "say \\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(evalEscapedString(c.text, c.stripQuotes), c.expected)
            << "\"" << c.text << "\" strip " << c.stripQuotes;
}

} // namespace
