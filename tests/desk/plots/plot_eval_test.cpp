// Plot evaluation: sums over ranges, one group per sequence, labels and the axis bounds.
#include "desk/plots/plot_eval.h"

#include <gtest/gtest.h>

#include "support/scored_primer.h"

namespace {

// A primer whose score store holds values under the key "A".
void addPrimer(std::vector<Primer_data>& side, const std::string& name, const std::string& seq,
               const std::string& values) {
    (*addScoredPrimer(side, name, 0, seq).scores)("A") = values;
}

std::vector<double> allBounds() {
    return {minimalx, maximalx, minimaly, maximaly, minimarx, maximarx, minimary, maximary};
}

TEST(PlotEval, EmptySetGivesNoGroupsAndTheWidenedStartingBounds) {
    primerSet set;
    lastPlots = evalPlots(set, "3'1-3'5", "5'1-3'1", "A");
    EXPECT_TRUE(pdglp.empty());
    EXPECT_TRUE(pdgrp.empty());
    const double minimum = 1000000.0 / 1.1;
    EXPECT_EQ(allBounds(), (std::vector<double>{minimum, 0, minimum, 0, minimum, 0, minimum, 0}));
}

TEST(PlotEval, ValueSumsTheChosenBasesCountedFromTheThreePrimeEnd) {
    primerSet set;
    // svec runs from the 3' end: index 0 holds 1, the 5' end (index 4) holds 16.
    addPrimer(set.left, "L0", "ACGTA", "1,2,4,8,16");
    const struct {
        const char* entry;
        double x;
    } cases[] = {
        {"3'1", 1},
        {"1", 16},
        {"5'2", 8},
        {"3'1-3'3", 7},
        // A base covered by two ranges counts twice.
        {"3'1-3'3,3'1", 8},
        {"5-1", 31},
        {"1-5", 31},
        // Beyond the primer: clamped to its ends.
        {"3'2-3'9", 30},
        {"3'9", 16},
        {"7", 1},
        {"abc", 16},
    };
    for (const auto& c : cases) {
        lastPlots = evalPlots(set, c.entry, "3'1", "A");
        ASSERT_EQ(pdglp.size(), 1u);
        EXPECT_DOUBLE_EQ(pdglp[0].point.x, c.x) << c.entry;
        EXPECT_DOUBLE_EQ(pdglp[0].point.y, 1) << c.entry;
    }
}

TEST(PlotEval, ModeKeyChoosesTheValuesAndOnlyStoredValuesAreRead) {
    primerSet set;
    addPrimer(set.left, "L0", "ACGTA", "1,2,4,8,16");
    (*set.left[0].scores)("B") = "100,200";
    // No store: the primer keeps the values it has.
    set.left.emplace_back(0, 5, NucleoString("GGGGG"));
    set.left[1].svec = {7};
    lastPlots = evalPlots(set, "1-5", "3'1", "B");
    ASSERT_EQ(pdglp.size(), 2u);
    EXPECT_DOUBLE_EQ(pdglp[0].point.x, 300);
    EXPECT_DOUBLE_EQ(pdglp[1].point.x, 7);
    EXPECT_EQ(set.left[0].svec, (std::vector<double>{100, 200}));
    // A key the store lacks gives no values at all.
    lastPlots = evalPlots(set, "1-5", "3'1", "missing");
    EXPECT_DOUBLE_EQ(pdglp[0].point.x, 0);
    EXPECT_EQ(drawdirs.mode, "(Default)");
    // The key read, which the axis titles name.
    EXPECT_EQ(drawdirs.valueKey, "missing");
    ASSERT_EQ(drawdirs.xRanges.size(), 1u);
    EXPECT_EQ(drawdirs.xRanges[0].from, 0);
    EXPECT_EQ(drawdirs.xRanges[0].to, 4);
}

TEST(PlotEval, OneGroupPerSequenceOnEachSideForItsFirstPrimer) {
    primerSet set;
    addPrimer(set.left, "L0", "AAAA", "1");
    addPrimer(set.left, "L1", "CCCC", "2");
    addPrimer(set.left, "L0", "AAAA", "3");
    addPrimer(set.right, "R0", "AAAA", "4");
    addPrimer(set.right, "R1", "GGGG", "5");
    addPrimer(set.right, "R1", "GGGG", "6");
    lastPlots = evalPlots(set, "3'1", "3'1", "A");
    ASSERT_EQ(pdglp.size(), 2u);
    EXPECT_EQ(pdglp[0].primer, &set.left[0]);
    EXPECT_EQ(pdglp[1].primer, &set.left[1]);
    EXPECT_DOUBLE_EQ(pdglp[0].point.x, 1);
    ASSERT_EQ(pdgrp.size(), 2u);
    EXPECT_EQ(pdgrp[0].primer, &set.right[0]);
    EXPECT_EQ(pdgrp[1].primer, &set.right[1]);
    EXPECT_DOUBLE_EQ(pdgrp[1].point.x, 5);
    EXPECT_TRUE(pdglp[0].points.empty() && pdglp[0].extraPoints.empty());
}

TEST(PlotEval, LabelsShowNameAndValuesWithRightNamesCutToFiveCharacters) {
    primerSet set;
    addPrimer(set.left, "L123456", "ACGTA", "1.5,0,0,0,20");
    addPrimer(set.right, "R123456", "ACGTA", "1.5,0,0,0,20");
    addPrimer(set.right, "R1", "ACGTT", "0,0,0,0,-0.125");
    lastPlots = evalPlots(set, "3'1", "1", "A");
    ASSERT_EQ(pdglp.size(), 1u);
    ASSERT_EQ(pdgrp.size(), 2u);
    EXPECT_EQ(pdglp[0].point.label, "L123456:1.50,20.00");
    EXPECT_EQ(pdgrp[0].point.label, "R1234:1.50,20.00");
    EXPECT_EQ(pdgrp[1].point.label, "R1:0.00,-0.12");
}

TEST(PlotEval, AxisBoundsAreWidenedOrFixedAfterABar) {
    primerSet set;
    // X entry "3'1" reads the first value, Y entry "3'2" the second.
    addPrimer(set.left, "L0", "ACGT", "2,10");
    addPrimer(set.left, "L1", "CCGT", "8,-3");
    addPrimer(set.right, "R0", "GGCA", "4,1");
    addPrimer(set.right, "R1", "TGCA", "5,6");
    const struct {
        const char* x;
        const char* y;
        std::vector<double> bounds; // min/max x, min/max y of the left plot, then of the right plot
    } cases[] = {
        {"3'1", "3'2", {2 / 1.1, 8 * 1.1, -3 / 1.1, 10 * 1.1, 4 / 1.1, 5 * 1.1, 1 / 1.1, 6 * 1.1}},
        // Fixed bounds hold in both plots; one number after the bar leaves the primers' extremes unwidened.
        {"3'1|0-10", "3'2|7", {0, 10, -3, 10, 0, 10, 1, 6}},
        // "-" always separates: no negative bound can be typed.
        {"3'1|-5-5", "3'2|2.5-7.5x|9", {5, 5, 2.5, 7.5, 5, 5, 2.5, 7.5}},
        // A bar with nothing behind it leaves one part: widened.
        {"3'1|", "|3'2", {2 / 1.1, 8 * 1.1, -3 / 1.1, 10 * 1.1, 4 / 1.1, 5 * 1.1, 1 / 1.1, 6 * 1.1}},
    };
    for (const auto& c : cases) {
        lastPlots = evalPlots(set, c.x, c.y, "A");
        std::vector<double> bounds = allBounds();
        for (std::size_t i = 0; i < bounds.size(); ++i)
            EXPECT_DOUBLE_EQ(bounds[i], c.bounds[i]) << c.x << " " << c.y << " bound " << i;
    }
}

} // namespace
