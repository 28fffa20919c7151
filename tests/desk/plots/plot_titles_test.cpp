// The plots' axis titles: the bases an X or Y entry names, and the per-base values summed over them.
#include "desk/plots/plot_titles.h"

#include <gtest/gtest.h>

namespace {

// The wording follows the ends, not the order they were typed in: a range counted from one end
// reads lowest to highest, and a mixed one names its 5' base first, so 3'3-2 and 2-3'3 give the
// same text. A range between 5'1 and 3'1 spans the primer whatever its length, hence "all bases".
// A number without a prefix counts from the 5' end.
TEST(PlotTitles, BasesAreNamedFromTheEndTheyAreCountedFrom) {
    const struct {
        const char* entry;
        const char* bases;
    } cases[] = {
        {"3'1-3'5", "3' bases 1-5"},
        {"3'5-3'1", "3' bases 1-5"},
        {"5'1-3'1", "all bases"},
        {"3'1-5'1", "all bases"},
        {"1-5", "5' bases 1-5"},
        {"5-1", "5' bases 1-5"},
        {"12", "5' base 12"},
        {"5'12", "5' base 12"},
        {"3'1", "3' base 1"},
        {"3'4-3'4", "3' base 4"},
        {"2-3'3", "5' base 2 to 3' base 3"},
        {"3'3-2", "5' base 2 to 3' base 3"},
        {"1-5,3'1", "5' bases 1-5 and 3' base 1"},
        {"1,2,3'1-3'2", "5' base 1, 5' base 2 and 3' bases 1-2"},
        {"", "no bases"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(basesText(parseRange(c.entry)), c.bases) << c.entry;
}

TEST(PlotTitles, TheValuesAreNamedAsThePlotValuesSelectorNamesTheirMode) {
    // BASEHITS stands under two labels, so the way back from key to label has to pass over
    // "(Default)".
    modeTable modes("", "");
    modes("(Default)") = "BASEHITS";
    modes("hits per base") = "BASEHITS";
    modes("mismatch weight") = "WEIGHTS";
    modeTable onlyDefault("", "");
    onlyDefault("(Default)") = "BASEHITS";
    EXPECT_EQ(plotValueName(modes, "BASEHITS"), "hits per base");
    EXPECT_EQ(plotValueName(modes, "WEIGHTS"), "mismatch weight");
    // Known only as "(Default)", or not at all: the key says what was read.
    EXPECT_EQ(plotValueName(onlyDefault, "BASEHITS"), "BASEHITS");
    EXPECT_EQ(plotValueName(modes, "OTHER"), "OTHER");
    EXPECT_EQ(plotValueName(modes, ""), "");

    EXPECT_EQ(axisTitle("X", "hits per base", parseRange("3'1-3'5")),
              "X: sum of hits per base, 3' bases 1-5");
    EXPECT_EQ(axisTitle("Y", "hits per base", parseRange("5'1-3'1")), "Y: sum of hits per base, all bases");
    // An empty value name, which plotValueName gives for an empty key, replaces the bases too.
    EXPECT_EQ(axisTitle("X", "", parseRange("3'1-3'5")), "X: nothing summed (no such Plot values mode)");
}

} // namespace
