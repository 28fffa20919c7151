// Tests of the built-in 3'-weighted hit scorer.
#include "plugin/scorer/hit_scoring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the scoring functions on hit texts written 5' to 3', with scores worked out by hand.
// Character i, counted from 1 at the 5' end, adds letterFactor^i if it is a base and subtracts
// gapFactor^i if it is a gap. The per-base counts run the other way, with element 0 at the 3' end,
// so "acg-" gives 0,1,1,1.
struct HitCase {
    std::string text;
    double gapFactor;
    double letterFactor;
    double score;
    std::vector<double> perBase;
};

TEST(HitScoringTest, ScoreSequenceWeighsFromThreePrimeEnd) {
    const HitCase cases[] = {
        {"acg-", 1.25, 1.0, 0.55859375, {0.0, 1.0, 1.0, 1.0}},
        {"", 1.25, 1.0, 0.0, {}},
        {"---", 1.25, 1.0, -(1.25 + 1.5625 + 1.953125), {0.0, 0.0, 0.0}},
        // The 3' character carries the largest exponent: the 5' gap costs 3^1, the bases give 2^2 + 2^3.
        {"-ac", 3.0, 2.0, -3.0 + 4.0 + 8.0, {1.0, 1.0, 0.0}},
        {"ac-gt", 2.0, 1.0, 1.0 + 1.0 - 8.0 + 1.0 + 1.0, {1.0, 1.0, 0.0, 1.0, 1.0}},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh for each case, because scoreSequence adds to the counts already in the vector.
        std::vector<double> perBase;
        EXPECT_DOUBLE_EQ(scoreSequence(c.text, perBase, c.gapFactor, c.letterFactor, 0), c.score);
        EXPECT_EQ(perBase, c.perBase);
    }
}

TEST(HitScoringTest, LaterHitsAddToAndExtendTheVector) {
    std::vector<double> perBase = {0.0, 1.0, 1.0, 1.0};
    EXPECT_DOUBLE_EQ(scoreSequence("", perBase, 1.25, 1.0, 0), 0.0);
    EXPECT_EQ(perBase, std::vector<double>({0.0, 1.0, 1.0, 1.0}));

    scoreSequence("a-", perBase, 1.25, 1.0, 0); // shorter: first elements only, a gap adds nothing
    EXPECT_EQ(perBase, std::vector<double>({0.0, 2.0, 1.0, 1.0}));

    scoreSequence("-ggcaa", perBase, 1.25, 1.0, 0); // longer: the rest appended, 0.0 for the gap
    EXPECT_EQ(perBase, std::vector<double>({1.0, 3.0, 2.0, 2.0, 1.0, 0.0}));
}

TEST(HitScoringTest, ScorePrimerSumsHitsAndCountsBasesPerPosition) {
    hitRecordSet hits;
    std::vector<double> perBase;
    EXPECT_DOUBLE_EQ(scorePrimer(hits, perBase, 1.25, 1.0, 0), 0.0);
    EXPECT_TRUE(perBase.empty());

    hits.hits.insert({12, pregMatch{12, 15, "acg-"}});
    hits.hits.insert({3, pregMatch{3, 7, "acgta"}});
    // Shares position 12 with the first hit, and both must count towards the sum.
    hits.hits.insert({12, pregMatch{12, 14, "--c"}});
    // In insertion order: 3 - 1.25^4 for "acg-", five bases for "acgta", and 1 - 1.25^2 - 1.25 for
    // "--c".
    const double expected = 0.55859375 + 5.0 + (1.0 - 1.5625 - 1.25);
    EXPECT_DOUBLE_EQ(scorePrimer(hits, perBase, 1.25, 1.0, 0), expected);
    EXPECT_EQ(perBase, std::vector<double>({2.0, 2.0, 2.0, 2.0, 1.0}));
}

} // namespace
