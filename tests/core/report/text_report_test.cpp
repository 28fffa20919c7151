// The text report: table layout, ordering by score, repeat filtering and number formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/report/text_report.h"

namespace {

// Checks the four tables of the text report: left primers, right primers, the pairs as Primer3
// gave them and the combinations of left with right. Tests fill a primer set, link the pairs by
// index once both sides are complete, then compare the printed text, mostly from a table's heading
// to its closing line. Single primers and original pairs are ordered by their full scores,
// combinations by the sum cut to a whole number. Unusable scores, primers found nowhere and broken
// pair rules have ordering rules of their own.
const std::string SINGLE_HEAD =
    "**********************\n"
    "S{1->n}S{1->L(i)}(1.25^(N-i)*[s(i)='-']\tpos,len Sequence(s)\t[Base Hits:3'->5' ]S{1->n}[s(i)='-']\n"
    "-----------------------\n\n";
// The column line ends in a tab. Optional columns are written after that tab and before the
// newline, so the test with such columns spells out the heading instead of using this one.
const std::string PAIR_HEAD = "**********************\n"
                              "S1+S2(S1,S2)\tpos1,len1 Sequence(s1)\tpos2,len2 Sequence(s2)\t\n"
                              "-----------------------\n\n";
const std::string END = "-----------------------\n\n";

// An empty svec leaves the last column of a primer's row blank after its tab; otherwise each value
// is printed behind a dot.
Primer_data primer(int pos, const char* seq, double ss, std::vector<double> svec = {}) {
    Primer_data p(pos, 4, NucleoString(seq));
    p.ss = ss;
    p.svec = svec;
    return p;
}

// Links pair i as the driver does.
void link(primerSet& set) {
    // Right needs at least as many primers as left, since both are read with the same index. Call
    // it after filling both vectors: the pointers go to their elements and would not survive a
    // reallocation.
    for (std::size_t i = 0; i < set.left.size(); ++i) {
        set.left[i].partner = &set.right[i];
        set.right[i].partner = &set.left[i];
    }
}

// The contig gets an offset but no sequence, because the tables take just the positions from it.
// The set comes by reference, as the partner pointers of a copy would still point into the
// original.
std::string report(primerSet& set, int offset) {
    fastaLoader contig;
    contig.offset = offset;
    std::ostringstream out;
    displayResult(set, contig, out);
    return out.str();
}

// Even without primers all four headings and closing lines are printed, so a reader of the text
// can rely on finding each table.
TEST(TextReport, EmptySetPrintsEveryTableHead) {
    primerSet set;
    EXPECT_EQ(report(set, 0), "\nDisplaying Result:\nLEFT TABLE\n" + SINGLE_HEAD + END + "RIGHT TABLE\n" +
                                  SINGLE_HEAD + END + "ORIGINALLY-PAIRED TABLE\n" + PAIR_HEAD + END +
                                  "BEST-PAIRED TABLE\n" + PAIR_HEAD + END);
}

TEST(TextReport, RanksByScoreWithContigPositions) {
    primerSet set;
    // The set's order is the reverse of the score order, so the rows have to be sorted. The svec
    // values are cut toward zero, as the right primer shows: 3.9 prints as 3 and -1.5 as -1.
    set.left = {primer(5, "AAAA", 2.25, {0, 0, 1}), primer(9, "CCCC", 1.0 / 3)};
    set.right = {primer(60, "GGGG", 1.5, {3.9, -1.5}), primer(70, "TTTT", 10000)};
    link(set);
    std::string text = report(set, 1000);
    EXPECT_NE(text.find("LEFT TABLE\n" + SINGLE_HEAD +
                        "0.33333333\t1009,4 CCCC\t\n2.25\t1005,4 AAAA\t.0.0.1\n" + END + "RIGHT TABLE\n" +
                        SINGLE_HEAD + "1.5\t1060,4 GGGG\t.3.-1\n10000\t1070,4 TTTT\t\n" + END),
              std::string::npos)
        << text;
    // Original pairs keep the fraction of their sum, 2.25 + 1.5 = 3.75, with eight significant
    // digits, so 10000.33333 prints as 10000.333. The combinations below print whole numbers.
    EXPECT_NE(text.find("ORIGINALLY-PAIRED TABLE\n" + PAIR_HEAD +
                        "3.75(2.25,1.5)\t1005,4 AAAA\t1060,4 GGGG\n"
                        "10000.333(0.33333333,10000)\t1009,4 CCCC\t1070,4 TTTT\n" +
                        END),
              std::string::npos)
        << text;
    // 0.33+1.5 and 2.25+1.5 truncate to 1 and 3; the order is by the truncated score.
    EXPECT_NE(text.find("BEST-PAIRED TABLE\n" + PAIR_HEAD +
                        "1(0.33333333,1.5)\t1009,4 CCCC\t1060,4 GGGG\n"
                        "3(2.25,1.5)\t1005,4 AAAA\t1060,4 GGGG\n"
                        "10000(0.33333333,10000)\t1009,4 CCCC\t1070,4 TTTT\n"
                        "10002(2.25,10000)\t1005,4 AAAA\t1070,4 TTTT\n" +
                        END),
              std::string::npos)
        << text;
}

// Ties are not broken by the hidden fractions: the sum 3.9 stays ahead of 3.3. The right primers
// are given as 2.5 and 1.7 but combined from the lowest score up, so generation order means the
// order of the sorted sides.
TEST(TextReport, EqualTruncatedSumsKeepGenerationOrder) {
    primerSet set;
    set.left = {primer(1, "AAAA", 1.4), primer(2, "CCCC", 1.6)};
    set.right = {primer(50, "GGGG", 2.5), primer(51, "TTTT", 1.7)};
    link(set);
    std::string text = report(set, 0);
    // Sums 3.1, 3.9, 3.3, 4.1: the first three all print as 3, left by left in ascending score.
    EXPECT_NE(text.find(PAIR_HEAD + "3(1.4,1.7)\t1,4 AAAA\t51,4 TTTT\n3(1.4,2.5)\t1,4 AAAA\t50,4 GGGG\n"
                                    "3(1.6,1.7)\t2,4 CCCC\t51,4 TTTT\n4(1.6,2.5)\t2,4 CCCC\t50,4 GGGG\n"),
              std::string::npos)
        << text;
}

TEST(TextReport, EachPrimerAndCombinationOnceButEveryPrimer3PairShows) {
    primerSet set;
    // Equal scores, as when every primer's sites are unique: the same primer comes back after others.
    set.left = {primer(5, "AAAA", 10000), primer(8, "AAAA", 10000), primer(5, "AAAA", 10000)};
    // The right side repeats at the same index as the left, so the third pair equals the first.
    // The original pairs still show all three, while the other tables drop the repeat.
    set.right = {primer(40, "GGGG", 10000), primer(41, "TTTT", 10000), primer(40, "GGGG", 10000)};
    link(set);
    std::string text = report(set, 0);
    // Same text and position print once, at the first place; same text at another position prints.
    EXPECT_NE(text.find("LEFT TABLE\n" + SINGLE_HEAD + "10000\t5,4 AAAA\t\n10000\t8,4 AAAA\t\n" + END),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("RIGHT TABLE\n" + SINGLE_HEAD + "10000\t40,4 GGGG\t\n10000\t41,4 TTTT\t\n" + END),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("ORIGINALLY-PAIRED TABLE\n" + PAIR_HEAD +
                        "20000(10000,10000)\t5,4 AAAA\t40,4 GGGG\n"
                        "20000(10000,10000)\t8,4 AAAA\t41,4 TTTT\n20000(10000,10000)\t5,4 AAAA\t40,4 GGGG\n" +
                        END),
              std::string::npos)
        << text;
    // Two distinct left and two distinct right primers: four combinations, each once.
    std::string best = text.substr(text.find("BEST-PAIRED TABLE"));
    // Compares everything from this heading to the end of the text, so a repeated combination or
    // anything after the last table would fail.
    EXPECT_EQ(best, "BEST-PAIRED TABLE\n" + PAIR_HEAD +
                        "20000(10000,10000)\t5,4 AAAA\t40,4 GGGG\n20000(10000,10000)\t5,4 AAAA\t41,4 TTTT\n"
                        "20000(10000,10000)\t8,4 AAAA\t40,4 GGGG\n20000(10000,10000)\t8,4 AAAA\t41,4 TTTT\n" +
                        END);
}

// Ranked by products, a pair that breaks a rule goes below all that pass, even one with a worse
// score. Without that ranking the rule is shown but moves nothing.
TEST(TextReport, ACombinationThatBreaksAPairRuleSaysWhichAndRanksLastWhenRankedByProducts) {
    primerSet set;
    set.left = {primer(5, "AAAA", 1), primer(9, "CCCC", 2)};
    set.right = {primer(40, "GGGG", 1), primer(41, "TTTT", 2)};
    link(set);
    set.combinationsChecked = true;
    // The combination of positions 5 and 41 spans 41 - 5 + 1 = 37 bases. It is not one of the
    // linked pairs, so rules apply to crossed combinations too. The other three have no entry and
    // print as "passes".
    set.brokenPairRules[placeOf(set.left[0], set.right[1])] = "product 37 > 36";
    const struct {
        bool ranked;
        std::string heading, rows;
    } cases[] = {
        {false, "Primer3 pair rules",
         "2(1,1)\t5,4 AAAA\t40,4 GGGG\tpasses\n3(1,2)\t5,4 AAAA\t41,4 TTTT\tproduct 37 > 36\n"
         "3(2,1)\t9,4 CCCC\t40,4 GGGG\tpasses\n4(2,2)\t9,4 CCCC\t41,4 TTTT\tpasses\n"},
        // Binding sites unknown: every pair's products too.
        {true, "Off-target products\tPrimer3 pair rules",
         "2(1,1)\t5,4 AAAA\t40,4 GGGG\tunknown\tpasses\n3(2,1)\t9,4 CCCC\t40,4 GGGG\tunknown\tpasses\n"
         "4(2,2)\t9,4 CCCC\t41,4 TTTT\tunknown\tpasses\n"
         "3(1,2)\t5,4 AAAA\t41,4 TTTT\tunknown\tproduct 37 > 36\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ranked);
        fastaLoader contig;
        std::ostringstream out;
        // Calls the two steps directly, since the report helper has no parameter for the ranking.
        writeResultTables(buildResultSections(set, contig, {c.ranked, 4000}), contig, out);
        const std::string text = out.str();
        EXPECT_EQ(
            text.substr(text.find("BEST-PAIRED TABLE")),
            "BEST-PAIRED TABLE\n**********************\nS1+S2(S1,S2)\tpos1,len1 Sequence(s1)\tpos2,len2 "
            "Sequence(s2)\t" +
                c.heading + "\n-----------------------\n\n" + c.rows + END);
    }
}

TEST(TextReport, PrimerFoundNowhereRanksLastWhateverItsScore) {
    primerSet set;
    set.left = {primer(5, "AAAA", 3), primer(9, "TGTG", 0)};
    set.right = {primer(40, "GGGG", 1), primer(41, "CCCC", 2)};
    // Its score of 0 would be the best of the table, so the flag has to outweigh the score.
    set.left[1].foundNowhere = true;
    link(set);
    std::string text = report(set, 0);
    EXPECT_NE(text.find("LEFT TABLE\n" + SINGLE_HEAD + "3\t5,4 AAAA\t\n0\t9,4 TGTG\t\n" + END),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("ORIGINALLY-PAIRED TABLE\n" + PAIR_HEAD +
                        "4(3,1)\t5,4 AAAA\t40,4 GGGG\n"
                        "2(0,2)\t9,4 TGTG\t41,4 CCCC\n" +
                        END),
              std::string::npos)
        << text;
    // Pairs with the flagged primer form a second group after the others, and the score orders
    // each group: 4 and 5, then 1 and 2.
    EXPECT_NE(text.find("BEST-PAIRED TABLE\n" + PAIR_HEAD +
                        "4(3,1)\t5,4 AAAA\t40,4 GGGG\n"
                        "5(3,2)\t5,4 AAAA\t41,4 CCCC\n1(0,1)\t9,4 TGTG\t40,4 GGGG\n"
                        "2(0,2)\t9,4 TGTG\t41,4 CCCC\n" +
                        END),
              std::string::npos)
        << text;
}

// A NaN compares false with everything, so a plain less-than gives no valid sort order and such
// scores need their own place, which is last.
TEST(TextReport, ScoresThatAreNoNumberRankLastAndCombinedScoresClamp) {
    primerSet set;
    set.left = {primer(5, "AAAA", std::nan("")), primer(9, "CCCC", 1)};
    set.right = {primer(40, "GGGG", INFINITY), primer(41, "TTTT", -INFINITY)};
    link(set);
    std::string text = report(set, 0);
    EXPECT_NE(text.find("LEFT TABLE\n" + SINGLE_HEAD + "1\t9,4 CCCC\t\nnan\t5,4 AAAA\t\n" + END),
              std::string::npos)
        << text;
    // The sum 1 + -inf is -inf and comes first; nan + inf is nan and comes last, whatever the
    // infinite half.
    EXPECT_NE(text.find("ORIGINALLY-PAIRED TABLE\n" + PAIR_HEAD +
                        "-inf(1,-inf)\t9,4 CCCC\t41,4 TTTT\n"
                        "nan(nan,inf)\t5,4 AAAA\t40,4 GGGG\n" +
                        END),
              std::string::npos)
        << text;
    // A sum that is not a number counts as 0; infinite sums clamp to the ends of int, printed as scores are.
    EXPECT_NE(text.find("BEST-PAIRED TABLE\n" + PAIR_HEAD +
                        "-2.1474836e+09(1,-inf)\t9,4 CCCC\t41,4 TTTT\n"
                        "0(nan,-inf)\t5,4 AAAA\t41,4 TTTT\n0(nan,inf)\t5,4 AAAA\t40,4 GGGG\n"
                        "2.1474836e+09(1,inf)\t9,4 CCCC\t40,4 GGGG\n" +
                        END),
              std::string::npos)
        << text;
}

// A combination's whole-number score is printed like the primers' scores beside it: from 1e8 on in exponent
// form, below it in whole digits.
TEST(TextReport, LargeCombinedScoresPrintInExponentFormLikeEveryScore) {
    // 99999999 is the largest sum that still prints in whole digits. Cutting comes before
    // printing: 123456789.5 becomes 123456789, then 1.2345679e+08 with eight digits.
    const struct {
        double left, right;
        std::string row;
    } cases[] = {
        {1e8, 5e7, "1.5e+08(1e+08,50000000)"},
        {6e7, 39999999, "99999999(60000000,39999999)"},
        {123456789, 0.5, "1.2345679e+08(1.2345679e+08,0.5)"},
        {-1e8, -2.5e7, "-1.25e+08(-1e+08,-25000000)"},
    };
    for (const auto& c : cases) {
        primerSet set;
        set.left = {primer(5, "AAAA", c.left)};
        set.right = {primer(40, "GGGG", c.right)};
        link(set);
        const std::string text = report(set, 0);
        EXPECT_NE(text.find("BEST-PAIRED TABLE\n" + PAIR_HEAD + c.row + "\t5,4 AAAA\t40,4 GGGG\n" + END),
                  std::string::npos)
            << text;
        // The text before the bracket is the pair's score, which must match what tableNumber gives
        // for the same whole number.
        EXPECT_EQ(tableNumber(static_cast<int>(c.left + c.right)), c.row.substr(0, c.row.find('(')));
    }
}

// Text written after the report depends on the stream's precision staying at eight. The default of
// six would end in 0.333333, and the last ten characters would differ.
TEST(TextReport, LeavesPrecisionAtEight) {
    primerSet set;
    std::ostringstream out;
    fastaLoader contig;
    displayResult(set, contig, out);
    out << 1.0 / 3;
    EXPECT_EQ(out.str().substr(out.str().size() - 10), "0.33333333");
}

} // namespace
