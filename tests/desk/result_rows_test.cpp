// The result list's rows: sections, order by the chosen score, cell texts, repeats, and the text tables.
#include "desk/result_rows.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/scored_primer.h"

namespace {

using Cells = std::vector<std::string>;
using Rows = std::vector<Cells>;

// A primer whose score store answers "SORT" with sort and "HITS" with hits.
void add(std::vector<Primer_data>& side, const std::string& name, int pos, const std::string& seq,
         const std::string& sort, const std::string& hits = "") {
    scoreStore& scores = *addScoredPrimer(side, name, pos, seq).scores;
    scores("SORT") = sort;
    scores("HITS") = hits;
}

// Links pair i as the pipeline does.
void link(primerSet& set) {
    // Partners are raw pointers into the two vectors, so this must run after the last add: a later
    // add could move the elements and leave the pointers dangling. The right side needs at least
    // as many primers as the left.
    for (std::size_t i = 0; i < set.left.size(); ++i) {
        set.left[i].partner = &set.right[i];
        set.right[i].partner = &set.left[i];
    }
}

struct Listing {
    std::vector<resultSection> sections;
    std::string tables;
    std::string exportFailure;
    summaryBand band;
};

// Builds a contig that carries only an offset, which the listing adds to each shown position: with
// 1000, a primer at 5 reads 1005. The set goes in by non-const reference, so one test can list it
// several times under different settings.
Listing list(primerSet& set, int offset, const std::string& sortKey = "SORT",
             const std::string& hitbarKey = "HITS", const RunSettings& run = RunSettings()) {
    fastaLoader contig;
    contig.offset = offset;
    std::ostringstream tables;
    Listing listing;
    // The sections come back as the return value, while the tables, the export failure and the
    // band are filled through references; the table text can therefore be read from the stream
    // only after this call.
    listing.sections =
        resultListRows(set, contig, sortKey, hitbarKey, run, tables, listing.exportFailure, listing.band);
    listing.tables = tables.str();
    return listing;
}

// Copies each row's cells into vectors, so that an expected listing can be written as nested
// braces. Because they are copies, the section may belong to a temporary Listing, as in
// rows(list(set, 0).sections[3]).
Rows rows(const resultSection& section) {
    Rows all;
    for (const resultRow& row : section.rows)
        all.push_back(Cells(row.cells.begin(), row.cells.end()));
    return all;
}

// The rows of one text table: the lines between its heading's rule and its closing rule.
std::string tableRows(const std::string& tables, const std::string& title) {
    const std::string rule = "-----------------------\n";
    // Searching for the rule together with an empty line finds the one that ends the heading, and
    // the added 1 steps over that empty line. The title and its rule must both be in the text,
    // since neither search result is checked.
    std::size_t start = tables.find(rule + "\n", tables.find(title + "\n")) + rule.size() + 1;
    return tables.substr(start, tables.find(rule, start) - start);
}

TEST(ResultRows, SectionsListTheLowestScoreFirstWithTheirCells) {
    primerSet set;
    add(set.left, "L0", 5, "AAAA", "2.5", "0,1.9,300");
    add(set.left, "L1", 9, "CCCC", "1");
    add(set.right, "R0", 60, "GGGG", "1.5", "3");
    add(set.right, "R1", 70, "TTTT", "10000");
    link(set);
    // Pair rows end with the product and both Tm; "?" for a primer Primer3 gave none.
    set.left[1].tm = 60.44;
    set.right[0].tm = 59.0;
    Listing listing = list(set, 1000);
    ASSERT_EQ(listing.sections.size(), 4u);
    const char* titles[] = {"LEFT PRIMERS", "RIGHT PRIMERS", "ORIGINALLY-PAIRED PRIMERS",
                            "BEST-PAIRED PRIMERS"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(listing.sections[i].title, titles[i]);

    // The score gets two decimals, and each hit value is cut to its whole part behind a dot: 0,
    // 1.9 and 300 give ".0.1.300". L1 has no hits, so its last cell is empty.
    EXPECT_EQ(rows(listing.sections[0]),
              (Rows{{"1.00", "L1 1009,4 CCCC", ""}, {"2.50", "L0 1005,4 AAAA", ".0.1.300"}}));
    EXPECT_EQ(rows(listing.sections[1]),
              (Rows{{"1.50", "R0 1060,4 GGGG", ".3"}, {"10000.00", "R1 1070,4 TTTT", ""}}));
    // The product counts both end positions: 60 - 5 + 1 = 56 for L0 with R0, and 70 - 9 + 1 = 62
    // for L1 with R1.
    EXPECT_EQ(rows(listing.sections[2]),
              (Rows{{"4.00(2.50,1.50)", "L0 1005,4 AAAA", "R0 1060,4 GGGG  56 bp, Tm ?/59.0"},
                    {"10001.00(1.00,10000.00)", "L1 1009,4 CCCC", "R1 1070,4 TTTT  62 bp, Tm 60.4/?"}}));
    // Two left by two right primers give four combinations, Primer3's own pairs among them. The
    // sum is shown without its fraction, 1 + 1.5 as 2.00 and 2.5 + 10000 as 10002.00, while the
    // scores in brackets keep theirs.
    EXPECT_EQ(rows(listing.sections[3]),
              (Rows{{"2.00(1.00,1.50)", "L1 1009,4 CCCC", "R0 1060,4 GGGG  52 bp, Tm 60.4/59.0"},
                    {"4.00(2.50,1.50)", "L0 1005,4 AAAA", "R0 1060,4 GGGG  56 bp, Tm ?/59.0"},
                    {"10001.00(1.00,10000.00)", "L1 1009,4 CCCC", "R1 1070,4 TTTT  62 bp, Tm 60.4/?"},
                    {"10002.00(2.50,10000.00)", "L0 1005,4 AAAA", "R1 1070,4 TTTT  66 bp, Tm ?/?"}}));
    // Single primers carry their values for the hit bar; pair rows have none.
    const resultRow& l0 = listing.sections[0].rows[1];
    EXPECT_TRUE(l0.hasHitBar);
    // The bar's values keep the fraction that the text cell drops: 1.9 here, ".1" in the cell.
    EXPECT_EQ(l0.hitValues, (std::vector<double>{0, 1.9, 300}));
    EXPECT_FALSE(listing.sections[2].rows[0].hasHitBar);
    EXPECT_FALSE(listing.sections[3].rows[0].hasHitBar);

    // The text tables leave out the primer's name and write scores without padding, 2.5 where the
    // list shows 2.50. Their pair rows carry neither product nor Tm.
    EXPECT_EQ(tableRows(listing.tables, "LEFT TABLE"), "1\t1009,4 CCCC\t\n2.5\t1005,4 AAAA\t.0.1.300\n");
    EXPECT_EQ(tableRows(listing.tables, "BEST-PAIRED TABLE"),
              "2(1,1.5)\t1009,4 CCCC\t1060,4 GGGG\n4(2.5,1.5)\t1005,4 AAAA\t1060,4 GGGG\n"
              "10001(1,10000)\t1009,4 CCCC\t1070,4 TTTT\n10002(2.5,10000)\t1005,4 AAAA\t1070,4 TTTT\n");
}

TEST(ResultRows, APrimerOrCombinationHasOneRowAtItsFirstPlaceButEveryPrimer3PairShows) {
    primerSet set;
    // One left primer in three Primer3 pairs; the right primer R0 in two of them, not next to each other.
    add(set.left, "L0", 5, "AAAA", "1");
    // The same name, position, sequence and score as the first entry, so nothing but its place in
    // the vector, and later its partner, tells the two apart.
    add(set.left, "L0", 5, "AAAA", "1");
    add(set.left, "L0", 5, "AAAA", "1");
    add(set.right, "R0", 40, "GGGG", "1");
    add(set.right, "R1", 41, "TTTT", "2");
    add(set.right, "R0", 40, "GGGG", "1");
    link(set);
    Listing listing = list(set, 0);
    EXPECT_EQ(rows(listing.sections[0]), (Rows{{"1.00", "L0 5,4 AAAA", ""}}));
    EXPECT_EQ(rows(listing.sections[1]), (Rows{{"1.00", "R0 40,4 GGGG", ""}, {"2.00", "R1 41,4 TTTT", ""}}));
    // The first and third pairs are both L0 with R0, and still each keeps its row.
    EXPECT_EQ(listing.sections[2].rows.size(), 3u);
    // Three left by three right entries make nine combinations, which fall together into these
    // two.
    EXPECT_EQ(rows(listing.sections[3]),
              (Rows{{"2.00(1.00,1.00)", "L0 5,4 AAAA", "R0 40,4 GGGG  36 bp, Tm ?/?"},
                    {"3.00(1.00,2.00)", "L0 5,4 AAAA", "R1 41,4 TTTT  37 bp, Tm ?/?"}}));
    EXPECT_EQ(tableRows(listing.tables, "LEFT TABLE"), "1\t5,4 AAAA\t\n");
    EXPECT_EQ(tableRows(listing.tables, "RIGHT TABLE"), "1\t40,4 GGGG\t\n2\t41,4 TTTT\t\n");
    EXPECT_EQ(tableRows(listing.tables, "BEST-PAIRED TABLE"),
              "2(1,1)\t5,4 AAAA\t40,4 GGGG\n3(1,2)\t5,4 AAAA\t41,4 TTTT\n");
}

TEST(ResultRows, CombinationsWhoseSumsTruncateAlikeKeepTheirOrderOfGeneration) {
    primerSet set;
    // L0 is added first but has the higher score, so the order in which the primers were added
    // would put it ahead of L1 in both ties below. The second tie is 105.2 with 105.9, both shown
    // as 105.00.
    add(set.left, "L0", 1, "AAAA", "5.9");
    add(set.left, "L1", 2, "CCCC", "5.2");
    add(set.right, "R0", 50, "GGGG", "5");
    add(set.right, "R1", 51, "TTTT", "100");
    link(set);
    Listing listing = list(set, 0);
    // 10.2 and 10.9 both rank as 10: left primers in ascending score, so L1 first.
    EXPECT_EQ(rows(listing.sections[3]),
              (Rows{{"10.00(5.20,5.00)", "L1 2,4 CCCC", "R0 50,4 GGGG  49 bp, Tm ?/?"},
                    {"10.00(5.90,5.00)", "L0 1,4 AAAA", "R0 50,4 GGGG  50 bp, Tm ?/?"},
                    {"105.00(5.20,100.00)", "L1 2,4 CCCC", "R1 51,4 TTTT  50 bp, Tm ?/?"},
                    {"105.00(5.90,100.00)", "L0 1,4 AAAA", "R1 51,4 TTTT  51 bp, Tm ?/?"}}));
}

TEST(ResultRows, AnUnknownModeTiesEveryScoredPrimerAndEmptiesItsHitBar) {
    primerSet set;
    add(set.left, "L0", 1, "AAAA", "7", "1,2");
    add(set.left, "L1", 2, "CCCC", "3", "4");
    // A primer without a store keeps the values it has.
    set.right.emplace_back(50, 4, NucleoString("GGGG"));
    set.right[0].name = "R0";
    set.right[0].ss = 3;
    set.right[0].svec = {2};
    add(set.right, "R1", 51, "TTTT", "9", "5");
    link(set);
    Listing listing = list(set, 0, "", "");
    // The stored 7 and 3 play no part: both primers show 0.00 and, tied, stay in the order they
    // were added, where their stored scores would put L1 first.
    EXPECT_EQ(rows(listing.sections[0]), (Rows{{"0.00", "L0 1,4 AAAA", ""}, {"0.00", "L1 2,4 CCCC", ""}}));
    // R1 has a store, so its 9 gives way to 0.00 and it moves ahead of R0, whose own 3 and hit
    // value 2 still stand.
    EXPECT_EQ(rows(listing.sections[1]),
              (Rows{{"0.00", "R1 51,4 TTTT", ""}, {"3.00", "R0 50,4 GGGG", ".2"}}));
    EXPECT_TRUE(listing.sections[0].rows[0].hitValues.empty());
}

TEST(ResultRows, AnEmptySetGivesFourEmptySectionsAndTheTableHeads) {
    primerSet set;
    Listing listing = list(set, 0);
    ASSERT_EQ(listing.sections.size(), 4u);
    for (const resultSection& section : listing.sections)
        EXPECT_TRUE(section.rows.empty()) << section.title;
    for (const char* title : {"LEFT TABLE", "RIGHT TABLE", "ORIGINALLY-PAIRED TABLE", "BEST-PAIRED TABLE"})
        EXPECT_EQ(tableRows(listing.tables, title), "") << title;
    // rfind with start 0 can match only at the very beginning, so this checks that the text opens
    // with the heading.
    EXPECT_EQ(listing.tables.rfind("\nDisplaying Result:\n", 0), 0u);
}

TEST(ResultRows, PairRowsRankedByProductsSayHowManyTheyMakeOffTarget) {
    primerSet set;
    add(set.left, "L0", 101, "ACGTACGTACGTACGTACGT", "1");
    add(set.right, "R0", 300, "TTTTACGTACGTACGTACGA", "1");
    add(set.left, "L1", 111, "CCGTACGTACGTACGTACGT", "5");
    add(set.right, "R1", 310, "GGTTACGTACGTACGTACGA", "5");
    link(set);
    const auto sites = [](std::vector<BindingSite> all) {
        return std::make_shared<const std::vector<BindingSite>>(std::move(all));
    };
    // A site of 20 bases, both ends counted: upwards from 101 it ends at 120, downwards from 300
    // at 281.
    const auto at = [](bool up, long fivePrime) {
        BindingSite site;
        site.extendsUp = up;
        site.fivePrime = fivePrime;
        site.threePrime = up ? fivePrime + 19 : fivePrime - 19;
        return site;
    };
    // L0 and R0 also face each other elsewhere; L1 and R1 make their designed product only.
    set.left[0].bindingSites = sites({at(true, 101), at(true, 5001)});
    set.right[0].bindingSites = sites({at(false, 300), at(false, 5200)});
    set.left[1].bindingSites = sites({at(true, 111)});
    set.right[1].bindingSites = sites({at(false, 310)});
    RunSettings rankedRun;
    rankedRun.ranking.on = true;
    const Listing ranked = list(set, 0, "SORT", "HITS", rankedRun);
    const Rows original = rows(ranked.sections[2]);
    ASSERT_EQ(original.size(), 2u);
    EXPECT_EQ(original[0][0].rfind("[0 off-target] ", 0), 0u) << original[0][0];
    // The off-target count outweighs the score: L1 with R1 sums to 10 and still comes before L0
    // with R0, which sums to 2.
    EXPECT_NE(original[0][1].find("L1"), std::string::npos)
        << "the lower score with an off-target product ranked first";
    EXPECT_EQ(original[1][0].rfind("[1 off-target] ", 0), 0u) << original[1][0];
    EXPECT_EQ(rows(ranked.sections[3]).front()[0].rfind("[0 off-target] ", 0), 0u);

    // The same primers with the same binding sites, but default settings: sites alone neither
    // reorder the rows nor add the count.
    const Listing plain = list(set, 0);
    EXPECT_NE(rows(plain.sections[2])[0][1].find("L0"), std::string::npos) << "off, the score ranks alone";
    EXPECT_EQ(rows(plain.sections[2])[0][0].find("off-target"), std::string::npos);
}

TEST(ResultRows, ACombinationThatBreaksAPairRuleNamesItAfterItsRightPrimer) {
    primerSet set;
    add(set.left, "L0", 101, "ACGTACGTACGTACGTACGT", "1");
    add(set.right, "R0", 300, "TTTTACGTACGTACGTACGA", "1");
    add(set.left, "L1", 111, "CCGTACGTACGTACGTACGT", "5");
    add(set.right, "R1", 310, "GGTTACGTACGTACGTACGA", "5");
    link(set);
    set.combinationsChecked = true;
    // The rule is filed under the combination of L0 and R1, whose product is 310 - 101 + 1 = 210,
    // and not under either primer, so their other combinations stay unmarked.
    set.brokenPairRules[placeOf(set.left[0], set.right[1])] = "product 210 > 200";
    const Rows best = rows(list(set, 0).sections[3]);
    ASSERT_EQ(best.size(), 4u);
    // The combination is marked, not dropped, and keeps the place its score gives. It ties at 6
    // with L1 and R0 and comes first because L0, with the lower score, is combined first.
    EXPECT_EQ(best[1], (Cells{"6.00(1.00,5.00)", "L0 101,20 ACGTACGTACGTACGTACGT",
                              "R1 310,20 GGTTACGTACGTACGTACGA  [breaks product 210 > 200]  210 bp, Tm ?/?"}));
    for (std::size_t i : {0, 2, 3})
        EXPECT_EQ(best[i][2].find("breaks"), std::string::npos) << best[i][2];
}

TEST(ResultRows, AfterAWiderDesignStepEachPairNamesItsStepAsTheTablesDo) {
    primerSet set;
    add(set.left, "L0", 101, "ACGTACGTACGTACGTACGT", "1");
    add(set.right, "R0", 300, "TTTTACGTACGTACGTACGA", "1");
    add(set.left, "L1", 11, "CCGTACGTACGTACGTACGT", "5");
    add(set.right, "R1", 410, "GGTTACGTACGTACGTACGA", "5");
    link(set);
    // L0 and R0 keep the step they were created with, which the rows show as step 1. The mixed
    // combinations L0 with R1 and L1 with R0 then drop out, leaving two of four.
    set.left[1].step = set.right[1].step = 2;
    set.combinationsChecked = true;
    set.designSteps = 2;
    const Listing listing = list(set, 0);
    const Rows best = rows(listing.sections[3]);
    ASSERT_EQ(best.size(), 2u) << "a combination pairs primers of one step";
    EXPECT_EQ(best[0][2], "R0 300,20 TTTTACGTACGTACGTACGA  [step 1]  200 bp, Tm ?/?");
    EXPECT_EQ(best[1][2], "R1 410,20 GGTTACGTACGTACGTACGA  [step 2]  400 bp, Tm ?/?");
    EXPECT_EQ(rows(listing.sections[2])[1][2], "R1 410,20 GGTTACGTACGTACGTACGA  [step 2]  400 bp, Tm ?/?");
    // With more than one design step, each table row ends in two further columns: the outcome of
    // the pair rules and the step's number.
    EXPECT_EQ(tableRows(listing.tables, "BEST-PAIRED TABLE"),
              "2(1,1)\t101,20 ACGTACGTACGTACGTACGT\t300,20 TTTTACGTACGTACGTACGA\tpasses\t1\n"
              "10(5,5)\t11,20 CCGTACGTACGTACGTACGT\t410,20 GGTTACGTACGTACGTACGA\tpasses\t2\n");

    // L1 and R1 still hold step 2 here, so it is the set's count of steps, not the primers' own,
    // that decides whether rows carry a label.
    set.designSteps = 1; // one step, as a design that does not widen lists it
    for (const Cells& row : rows(list(set, 0).sections[3]))
        EXPECT_EQ(row[2].find("[step"), std::string::npos) << row[2];
}

} // namespace
