// Tests of what an assay hands Primer3 and reads back: its settings made of the user's, and the probes and
// pair figures of an answer in the order of its pairs.
#include "core/design/assay_primer3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/design/assay_design.h"

namespace {

// Checks the text passed to and from Primer3 without running it, then the order in which finished
// assays are listed. Settings and answers are plain strings in streams, so each expected result
// can be read next to its input. The answer's readers are tested together because their results
// are matched by index: the pairs, probes and penalties must agree on which pair comes first. The
// ranking needs no design at all, only assays with the five fields it compares.
TEST(AssayPrimer3, TheAssaysSettingsReplaceTheUsersUnderEitherVersionsNameAndKeepTheRest) {
    std::istringstream user("PRIMER_FIRST_BASE_INDEX=1\n"
                            "PRIMER_PRODUCT_SIZE_RANGE=90-290\n"
                            "PRIMER_MAX_DIFF_TM=5.0\n"
                            "PRIMER_INTERNAL_OLIGO_MAX_SIZE=27\n"
                            "PRIMER_SALT_CONC=50.0\n"
                            "\n"
                            "PRIMER_MIN_TM=57.0\n");
    std::ostringstream written;
    // PRIMER_PAIR_MAX_DIFF_TM must drive out the user's PRIMER_MAX_DIFF_TM, and
    // PRIMER_INTERNAL_MAX_SIZE the older PRIMER_INTERNAL_OLIGO_MAX_SIZE; otherwise both names
    // would reach Primer3 with different values.
    writeAssayConstraints(user,
                          {"PRIMER_PRODUCT_SIZE_RANGE=60-150", "PRIMER_PAIR_MAX_DIFF_TM=3.0",
                           "PRIMER_INTERNAL_MAX_SIZE=30", "PRIMER_MIN_TM=60.0"},
                          written);
    // The user's remaining lines come first in their own order, then the assay's. The blank line
    // is dropped but does not end the reading: the PRIMER_MIN_TM=57.0 after it is replaced as
    // well.
    EXPECT_EQ(written.str(), "PRIMER_FIRST_BASE_INDEX=1\n"
                             "PRIMER_SALT_CONC=50.0\n"
                             "PRIMER_PRODUCT_SIZE_RANGE=60-150\n"
                             "PRIMER_PAIR_MAX_DIFF_TM=3.0\n"
                             "PRIMER_INTERNAL_MAX_SIZE=30\n"
                             "PRIMER_MIN_TM=60.0\n");
    std::istringstream optimal("PRIMER_OPT_TM=61.5\nPRIMER_MIN_TM=57\n");
    EXPECT_EQ(primer3OptimalTm(optimal), 61.5);
    std::istringstream none("PRIMER_MIN_TM=57\n");
    // A missing optimum gives no value instead of a default, so the caller can tell the two cases
    // apart.
    EXPECT_FALSE(primer3OptimalTm(none));
}

TEST(AssayPrimer3, ProbesAndPenaltiesComeInTheOrderOfTheirPairs) {
    const std::string answer = "PRIMER_PAIR_NUM_RETURNED=2\n"
                               "PRIMER_PAIR_0_PENALTY=0.5\n"
                               "PRIMER_LEFT_0_SEQUENCE=AAAAAAAAAAAAAAAAAAAA\n"
                               "PRIMER_RIGHT_0_SEQUENCE=CCCCCCCCCCCCCCCCCCCC\n"
                               "PRIMER_INTERNAL_0_SEQUENCE=GGGGGGGGGGGGGGGGGGGG\n"
                               "PRIMER_LEFT_0=10,20\n"
                               "PRIMER_RIGHT_0=120,20\n"
                               "PRIMER_INTERNAL_0=50,20\n"
                               "PRIMER_INTERNAL_0_TM=68.1\n"
                               "PRIMER_PAIR_1_PENALTY=1.5\n"
                               "PRIMER_LEFT_1_SEQUENCE=TTTTTTTTTTTTTTTTTTTT\n"
                               "PRIMER_RIGHT_1_SEQUENCE=ACACACACACACACACACAC\n"
                               "PRIMER_INTERNAL_1_SEQUENCE=TGTGTGTGTGTGTGTGTGTG\n"
                               "PRIMER_LEFT_1=11,20\n"
                               "PRIMER_RIGHT_1=121,20\n"
                               "PRIMER_INTERNAL_1=51,20\n"
                               "PRIMER_INTERNAL_1_TM=67.2\n"
                               "=\n";
    // Each reader uses up its stream, so each gets its own copy of the answer.
    std::istringstream pairs(answer), probes(answer), penalties(answer);
    const primerSet set = readPrimer3Output(pairs);
    const std::vector<Primer_data> internal = readPrimer3Internal(probes);
    const std::vector<double> figures = readPrimer3PairFigures(penalties, "PENALTY");
    ASSERT_EQ(set.left.size(), 2u);
    ASSERT_EQ(internal.size(), 2u);
    ASSERT_EQ(figures.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // The left primer's position tells which pair sits at index i. The test thus accepts
        // either order of the pairs, but the probe and penalty at i must belong to the same pair.
        const bool first = set.left[i].pos == 10;
        EXPECT_EQ(internal[i].pos, first ? 50 : 51);
        EXPECT_EQ(internal[i].tm, first ? 68.1 : 67.2);
        EXPECT_EQ(figures[i], first ? 0.5 : 1.5);
    }
}

GenotypingAssay ranked(bool specific, bool known, int offTarget, double score, double penalty) {
    GenotypingAssay assay;
    assay.specific = specific;
    assay.productsKnown = known;
    assay.offTargetProducts = offTarget;
    assay.score = score;
    assay.penalty = penalty;
    return assay;
}

TEST(AssayRanking, SpecificFirstThenFewestOffTargetThenScoreThenPenaltyAndUnknownLast) {
    // Stands for a score that could not be had. NaN compares false both ways, so a plain less-than
    // would break the ordering that a sort relies on.
    const double nan = std::nan("");
    std::vector<GenotypingAssay> assays = {
        ranked(false, false, 0, 1, 0), // unknown products: last
        ranked(false, true, 3, 1, 0),  ranked(false, true, 1, 9, 0), ranked(true, true, 0, nan, 0),
        ranked(true, true, 0, 5, 2),   ranked(true, true, 0, 5, 1),  ranked(true, true, 0, 2, 9),
    };
    // The product size serves as a tag with the original index, as it takes no part in the
    // expected order.
    for (std::size_t i = 0; i < assays.size(); ++i)
        assays[i].productSize = static_cast<long>(i);
    rankAssays(assays);
    std::vector<long> order;
    for (const GenotypingAssay& assay : assays)
        order.push_back(assay.productSize);
    // The input runs from worst to best, so the right order is its exact reverse. Lower scores
    // win: 6 (score 2) beats 5 and 4 (score 5) despite its penalty of 9, and penalty 1 puts 5
    // before 4. The NaN score, 3, comes last of the specific ones. One off-target product puts 2
    // before 1, which has three but a better score.
    EXPECT_EQ(order, (std::vector<long>{6, 5, 4, 3, 2, 1, 0}));
}

} // namespace
