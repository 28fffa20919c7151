// Primer3's EXPLAIN and WARNING lines: reading them from an answer and saying them in words.
#include <gtest/gtest.h>

#include <sstream>

#include "core/tools/primer3_explanation.h"

namespace {

// One EXPLAIN text with its wording and its number of accepted primers or pairs; -1 in accepted
// stands for a text that gives no ok count.
struct CountsCase {
    const char* explain;
    const char* words;
    int accepted;
};

// Each item is turned round, from reason and count to count and reason, in the order Primer3 wrote
// them. An "ok 0" is left out of the words, while "considered 0" stays, so that the text is not
// empty.
TEST(Primer3Explanation, CountsComeFirstInPlainWords) {
    const CountsCase cases[] = {
        {"considered 212, too many Ns 97, high tm 115, ok 0", "212 considered, 97 too many Ns, 115 high Tm",
         0},
        {"considered 716, low tm 465, high tm 74, ok 177", "716 considered, 465 low Tm, 74 high Tm, 177 ok",
         177},
        {"considered 180594, no target 50165, unacceptable product size 130429, ok 0",
         "180594 considered, 50165 do not enclose the region around the SNP, 130429 product size out of "
         "range",
         0},
        {"considered 308, GC content failed 12, high end compl 2, ok 82",
         "308 considered, 12 GC content out of range, 2 self-complementary at the 3' end, 82 ok", 82},
        {"considered 0, ok 0", "0 considered", 0},
        // A reason this table does not know keeps Primer3's words; an item without a count stays as it is.
        {"considered 9, some new reason 9, ok 0", "9 considered, 9 some new reason", 0},
        {"considered 3, odd", "3 considered, odd", -1},
        {"", "", -1},
    };
    for (const CountsCase& c : cases) {
        SCOPED_TRACE(c.explain);
        // The two functions read the same text separately: for "considered 0, ok 0" the words do
        // not mention ok, yet the accepted count is 0 and not -1.
        EXPECT_EQ(explainCounts(c.explain), c.words);
        EXPECT_EQ(acceptedCount(c.explain), c.accepted);
    }
}

TEST(Primer3Explanation, ReadsExplainAndWarningLinesOfAnAnswer) {
    std::istringstream answer("SEQUENCE_TARGET=-30,81\n"
                              "PRIMER_WARNING=TARGET outside of INCLUDED_REGION; Some other warning\n"
                              "PRIMER_LEFT_EXPLAIN=considered 1345, overlap target 57, ok 381\n"
                              "PRIMER_RIGHT_EXPLAIN=considered 1688, high tm 757, ok 474\n"
                              "PRIMER_PAIR_EXPLAIN=considered 180594, no target 50165, ok 0\n"
                              "PRIMER_LEFT_NUM_RETURNED=0\n=\n");
    // The explanations are kept in Primer3's own words, to be reworded later by explainCounts. Two
    // warnings on one line are split at the semicolon, without the blank after it, and tags of
    // other kinds are passed over.
    const Primer3Account account = readPrimer3Account(answer);
    EXPECT_EQ(account.left, "considered 1345, overlap target 57, ok 381");
    EXPECT_EQ(account.right, "considered 1688, high tm 757, ok 474");
    EXPECT_EQ(account.pair, "considered 180594, no target 50165, ok 0");
    EXPECT_EQ(account.warnings,
              (std::vector<std::string>{"TARGET outside of INCLUDED_REGION", "Some other warning"}));

    // An answer without such lines gives an empty account, which the last case of the next table
    // turns into advice on the missing setting.
    std::istringstream quiet("PRIMER_LEFT_0_SEQUENCE=ACGT\n=\n");
    const Primer3Account none = readPrimer3Account(quiet);
    EXPECT_TRUE(none.left.empty() && none.right.empty() && none.pair.empty() && none.warnings.empty());
}

// An account with the number of pairs found, which is passed in separately and not taken from the
// pair explanation.
struct AccountCase {
    const char* name;
    Primer3Account account;
    int pairs;
    std::vector<std::string> lines;
};

TEST(Primer3Explanation, SaysWhichSideFailedOrWhyNoPairFits) {
    // A side that accepted nothing is the cause, so only the failing sides are named and the
    // pair's explanation is left out. When both sides have primers, the pair explanation is used,
    // and the 4 and 5 in its line are the ok counts of the two sides. Once pairs were found, the
    // counts are no longer of interest and only warnings are told.
    const AccountCase cases[] = {
        {"no right primer",
         {"considered 716, low tm 465, ok 177", "considered 0, ok 0", "considered 0, ok 0", {}},
         0,
         {"no right primer: 0 considered"}},
        {"neither side",
         {"considered 93, too many Ns 93, ok 0",
          "considered 92, too many Ns 92, ok 0",
          "considered 0, ok 0",
          {}},
         0,
         {"no left primer: 93 considered, 93 too many Ns", "no right primer: 92 considered, 92 too many Ns"}},
        {"both sides but no pair",
         {"considered 10, ok 4",
          "considered 12, ok 5",
          "considered 20, unacceptable product size 20, ok 0",
          {}},
         0,
         {"no pair of the 4 left and 5 right primers fits: 20 considered, 20 product size out of range"}},
        {"pairs found with a warning",
         {"considered 10, ok 4", "considered 12, ok 5", "considered 20, ok 5", {"Mispriming library empty"}},
         5,
         {"Primer3 warning: Mispriming library empty"}},
        {"pairs found quietly",
         {"considered 10, ok 4", "considered 12, ok 5", "considered 20, ok 5", {}},
         5,
         {}},
        {"no explanation asked for",
         {"", "", "", {}},
         0,
         {"Primer3 gave no reasons: PRIMER_EXPLAIN_FLAG=1 in its settings (CORE_PRIMER3_CONSTRAINTS) makes "
          "it say "
          "them"}},
    };
    for (const AccountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole list is compared, so an additional line fails too; pairs found without a
        // warning must give no line at all.
        EXPECT_EQ(primer3AccountLines(c.account, c.pairs), c.lines);
    }
}

} // namespace
