// The summary band's texts without a display: the marked amplicon, the best pair with its verdict in each
// state the console summary tells apart, the best assay of each type, and what Copy puts on the clipboard.
#include "desk/summary_band.h"

#include <gtest/gtest.h>

#include "core/report/run_summary.h"
#include "support/hand_assays.h"
#include "support/scored_primer.h"

namespace {

// Builds small designs by hand and compares the exact texts and tones the band gives for them. The
// first test calls markedAmplicon directly. The fixture tests fill a primerSet, a fastaLoader and
// a RunSettings, pass them through buildResultSections, and hand the resulting sections with the
// same three objects to summaryBandOf. Sections reflect the state at the moment they are built, so
// a test changes its set or settings first and calls band() afterwards. PairBand works on primer
// pairs, while AssayBand works on a design placed in set.assays.
TEST(SummaryBand, TheAmpliconMarksOligosInCapitalsAndTheSnpInBracketsInLinesOfSixtyBases) {
    const std::string sixty(60, 'a'), twelve = "acgtacgtacgt";
    // Positions are 1-based on the contig and both ends of a span belong to it. The offset is the
    // number of contig bases before the window, so character i of the window is position offset +
    // i + 1. An empty marked text is the expected answer when the product is not wholly inside the
    // window.
    struct Case {
        const char* what;
        std::string window;
        long offset;
        contigSpan product;
        std::vector<contigSpan> oligos;
        long snp;
        const char* snpText;
        std::string marked;
    };
    // In the first case offset 100 puts the window's first base at 101, so the product 103 to 114
    // is ACGTACGTACGT. Its oligos keep ACG and CGT in capitals, and position 108 is the sixth
    // base, replaced by [C/T]. In the wrapping case the five characters of [G/A] count towards the
    // line, leaving room for 55 bases after it. In the last case the window starts at 101, one
    // base after the product does.
    const std::vector<Case> cases = {
        {"primers at both ends, the SNP between",
         "ttACGTACGTACGTaa",
         100,
         {103, 114},
         {{103, 105}, {112, 114}},
         108,
         "C/T",
         "ACGta[C/T]gtaCGT"},
        {"the SNP under a primer stays in brackets", twelve, 0, {1, 12}, {{1, 4}}, 2, "C", "A[C]GTacgtacgt"},
        {"an upper-case window is lowered outside the oligos",
         "ACGTACGT",
         10,
         {11, 18},
         {{18, 18}},
         0,
         "A",
         "acgtacgT"},
        // Lines of at most sixty characters, the bracketed SNP never cut.
        {"a long product wraps at sixty characters",
         sixty + sixty + "cc",
         0,
         {1, 122},
         {},
         61,
         "G/A",
         sixty + "\n[G/A]" + sixty.substr(0, 55) + "\n" + sixty.substr(0, 4) + "cc"},
        {"a product past the window's end", twelve, 0, {5, 13}, {}, 6, "C", ""},
        {"a product before the window", twelve, 100, {100, 105}, {}, 102, "C", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markedAmplicon(c.window, c.offset, c.product, c.oligos, c.snp, c.snpText), c.marked)
            << c.what;
}

// A window of ten-base repeats from contig position 1001, the SNP at 1050 (a C), and one pair around it:
// the left primer at 1011 to 1030, the right one at 1071 to 1090, an 80-base product.
class PairBand : public ::testing::Test {
protected:
    void SetUp() override {
        std::string window;
        // Twenty repeats give 200 bases, positions 1001 to 1200. Position 1050 is the last base of
        // the fifth repeat, hence a c.
        for (int i = 0; i < 20; ++i)
            window += "acgtgcatgc";
        contig.setHeader(">chr7 a test record");
        contig.setSequence(window);
        contig.offset = 1000;
        run.target.snpPosition = 1050;
        // Primer positions count within the window, not on the contig: 11 and 90 become 1011 and
        // 1090 with the offset of 1000. For the right primer the position is its 5' end, the
        // highest base of the product.
        addPair("L0", 11, "R0", 90, 60.44, 59.02);
        // The pair's score is the sum of both primers' ss, here 2 + 3 = 5, the figure the heading
        // shows.
        set.left[0].ss = 2;
        set.right[0].ss = 3;
    }

    // Appends one primer to each list, so that a pair shares one index. The sequences are fixed,
    // and they match the window because it repeats every ten bases: a left position must be 11, 21
    // and so on, a right one 80, 90 and so on. Tm and GC are set by hand and not derived from the
    // sequence.
    void addPair(const std::string& leftName, int leftPos, const std::string& rightName, int rightPos,
                 double leftTm, double rightTm) {
        Primer_data& left = addScoredPrimer(set.left, leftName, leftPos, "ACGTGCATGCACGTGCATGC");
        left.tm = leftTm;
        left.gcPercent = 55.0;
        Primer_data& right = addScoredPrimer(set.right, rightName, rightPos, "GCATGCACGTGCATGCACGT");
        right.tm = rightTm;
        right.gcPercent = 45.0;
        // Links every pair again, not just the new one: partner holds the address of an element,
        // and adding a primer may move the earlier ones. Both lists must have the same length
        // here.
        for (std::size_t i = 0; i < set.left.size(); ++i) {
            set.left[i].partner = &set.right[i];
            set.right[i].partner = &set.left[i];
        }
    }

    // Where the primers of pair i bind: at their own place, and each once more elsewhere when off is true,
    // facing each other there.
    void bindPair(std::size_t i, bool off) {
        // Makes a 20-base site from its 5' end: the 3' end lies 19 bases higher when the primer
        // extends up and 19 lower otherwise, as 1011 to 1030 or 1090 to 1071.
        const auto site = [](bool up, long fivePrime) {
            BindingSite at;
            at.extendsUp = up;
            at.fivePrime = fivePrime;
            at.threePrime = up ? fivePrime + 19 : fivePrime - 19;
            return at;
        };
        std::vector<BindingSite> left = {site(true, 1011)}, right = {site(false, 1090)};
        // The extra sites face each other across 50001 to 50300, a 300-base product. The tests
        // expect exactly one off-target product from this, so the left primer's own site and the
        // right one's distant site, some 49,000 bases apart, must not count as another.
        if (off) {
            left.push_back(site(true, 50001));
            right.push_back(site(false, 50300));
        }
        set.left[i].bindingSites = std::make_shared<const std::vector<BindingSite>>(left);
        set.right[i].bindingSites = std::make_shared<const std::vector<BindingSite>>(right);
    }

    // Keeps the sections in the fixture, because the widening test passes the same ones to
    // noSpecificPairReason after the band is made.
    summaryBand band() {
        sections = buildResultSections(set, contig, run.ranking);
        return summaryBandOf(sections, set, contig, run);
    }

    primerSet set;
    fastaLoader contig;
    RunSettings run;
    resultSections sections;
};

TEST_F(PairBand, TheBestPairShowsItsPrimersProductAmpliconAndClipboardAndASpecificOneIsGreen) {
    run.ranking.on = true;
    run.assay.alleles = "C/T";
    bindPair(0, false);
    const summaryBand shown = band();
    EXPECT_EQ(shown.heading, "Best pair (the first row of BEST-PAIRED PRIMERS), score 5");
    // 1090 - 1011 + 1 = 80 bases, and the SNP is base 1050 - 1011 + 1 = 40.
    EXPECT_EQ(shown.product, "product 80 bases, positions 1011 to 1090; the SNP is its base 40");
    ASSERT_EQ(shown.oligos.size(), 2u);
    EXPECT_EQ(shown.oligos[0].role, "left L0");
    EXPECT_EQ(shown.oligos[0].sequence, "5'-ACGTGCATGCACGTGCATGC-3'");
    EXPECT_EQ(shown.oligos[0].figures, "Tm 60.4 °C, GC 55.0%");
    EXPECT_EQ(shown.oligos[1].role, "right R0");
    EXPECT_EQ(shown.oligos[1].figures, "Tm 59.0 °C, GC 45.0%");
    EXPECT_EQ(shown.verdict, "specific: no off-target product predicted");
    EXPECT_EQ(shown.tone, bandTone::specific);
    // The first line holds 20 capitals, 19 bases up to 1049, the five characters of [C/T] and 16
    // more bases, which makes 60. The remaining four bases and the right primer's place follow on
    // the second line, read on the contig's strand and not as the primer's own sequence.
    EXPECT_EQ(shown.amplicon, "ACGTGCATGCACGTGCATGCacgtgcatgcacgtgcatg[C/T]acgtgcatgcacgtgc\n"
                              "atgcACGTGCATGCACGTGCATGC");
    // Named as the order sheet names them.
    EXPECT_EQ(shown.clipboard, "chr7_1050_PAIR_left\tACGTGCATGCACGTGCATGC\n"
                               "chr7_1050_PAIR_right\tGCATGCACGTGCATGCACGT\n");

    // Without alleles the SNP's base stands in the brackets.
    run.assay.alleles = "";
    // The window is lower-case, yet the base in the brackets is a capital.
    EXPECT_NE(band().amplicon.find("[C]"), std::string::npos);
}

TEST_F(PairBand, TheVerdictSaysWhatTheCountedProductsSayOrWhyTheyWereNot) {
    struct Case {
        const char* what;
        bool ranked;
        int bound; // 0: sites unknown, 1: own sites only, 2: with an off-target product
        bool capped;
        std::string verdict;
        bandTone tone;
    };
    // The cap alone makes a pair unspecific, even with no off-target site listed. With ranking
    // off, the off-target sites are present but the verdict still says they were not counted, and
    // the tone stays plain.
    const std::vector<Case> cases = {
        {"off target", true, 2, false, "not specific: 1 off-target product, the fewest of any candidate pair",
         bandTone::unspecific},
        {"past the site limit", true, 1, true,
         "not specific: a primer of every candidate pair binds at more sites than CORE_PCR_SEARCH SITE LIMIT "
         "counts",
         bandTone::unspecific},
        {"sites unknown", true, 0, false, "off-target products unknown: the BLAST command left no alignments",
         bandTone::plain},
        {"not ranked by products", false, 2, false,
         "off-target products not counted: CORE_PCR_RANK BY PRODUCTS is off", bandTone::plain},
    };
    // The cases share one fixture, so each round sets everything it depends on. A null
    // bindingSites means the sites are unknown, and the reset keeps those of the previous case
    // from answering for this one.
    for (const Case& c : cases) {
        run.ranking.on = c.ranked;
        set.left[0].bindingSites.reset();
        set.right[0].bindingSites.reset();
        if (c.bound > 0)
            bindPair(0, c.bound == 2);
        // Written in each round, false included, so that the cap of one case does not reach the
        // next. A cap on one primer of the pair is enough.
        set.left[0].bindingSitesCapped = c.capped;
        const summaryBand shown = band();
        EXPECT_EQ(shown.verdict, c.verdict) << c.what;
        EXPECT_EQ(shown.tone, c.tone) << c.what;
        // A poor or unknown verdict does not stop the pair from being copied.
        EXPECT_FALSE(shown.clipboard.empty()) << c.what;
    }
}

TEST_F(PairBand, ADesignThatWidenedInVainGivesTheConsoleSummarysReasonInRed) {
    run.ranking.on = true;
    run.widening.widen = true;
    // The one wider step reads as window 450 and products 90 to 900, the numbers the verdict
    // quotes.
    run.widening.widerSteps = {{450, 90, 900}};
    set.designSteps = 2;
    set.noSpecificPair = true;
    bindPair(0, true);
    const summaryBand shown = band();
    EXPECT_EQ(shown.verdict, noSpecificPairReason(sections, summaryFactsOf(run, set)));
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with this prefix.
    EXPECT_EQ(shown.verdict.rfind("no specific pair within the widest design step (window ±450, products "
                                  "90-900): the best pair makes 1 off-target product",
                                  0),
              0u)
        << shown.verdict;
    EXPECT_EQ(shown.tone, bandTone::unspecific);
}

TEST_F(PairBand, WithoutAPassingPairTheHeadingSaysWhyAndNothingIsCopied) {
    // A second pair scoring worse; the first combination breaks a pair rule, so the best pair is the second
    // row, L0 with R1.
    addPair("L1", 21, "R1", 80, 61.0, 60.0);
    // Sums are 5 for L0 with R0, 7 for L0 with R1, 8 for L1 with R0 and 10 for L1 with R1.
    // Breaking the first therefore leaves row 2 as the best that passes.
    set.left[1].ss = set.right[1].ss = 5;
    set.combinationsChecked = true;
    set.brokenPairRules[placeOf(set.left[0], set.right[0])] = "product 80 < 100";
    summaryBand shown = band();
    EXPECT_EQ(shown.heading.rfind("Best pair (row 2 of BEST-PAIRED PRIMERS, the first that meets Primer3's "
                                  "pair rules)",
                                  0),
              0u)
        << shown.heading;
    // R1 starts at 1080, so the product shrinks to 70 bases while the SNP stays base 40, since the
    // left end has not moved.
    EXPECT_EQ(shown.product, "product 70 bases, positions 1011 to 1080; the SNP is its base 40");

    // Two left and two right primers give the four combinations the verdict counts.
    for (std::size_t left = 0; left < 2; ++left)
        for (std::size_t right = 0; right < 2; ++right)
            set.brokenPairRules[placeOf(set.left[left], set.right[right])] = "product too short";
    shown = band();
    EXPECT_EQ(shown.heading, "Best pair: none");
    EXPECT_EQ(shown.verdict, "every one of the 4 combinations breaks one of Primer3's pair rules (the last "
                             "column of BEST-PAIRED PRIMERS says which)");
    EXPECT_EQ(shown.tone, bandTone::plain);
    EXPECT_TRUE(shown.oligos.empty());
    EXPECT_TRUE(shown.amplicon.empty());
    EXPECT_TRUE(shown.clipboard.empty());

    // Empties the set but leaves the contig and the settings, so the heading can still name
    // position 1050.
    set = primerSet();
    shown = band();
    EXPECT_EQ(shown.heading, "No primer pair for SNP 1050.");
    EXPECT_TRUE(shown.verdict.empty() && shown.clipboard.empty());
}

// The hand-made assays sit at a G/A SNP at 1015; the window holds 801 to 1200.
class AssayBand : public ::testing::Test {
protected:
    void SetUp() override {
        contig.setHeader(">chr7");
        // The window is c throughout, also at the SNP, and the settings get no alleles here. The
        // G/A in the expected texts therefore does not come from this contig.
        contig.setSequence(std::string(400, 'c'));
        contig.offset = 800;
        run.target.snpPosition = 1015;
    }

    // Replaces the design and builds fresh sections, so one test can show several designs in turn.
    summaryBand band(std::shared_ptr<const AssayDesign> design) {
        set.assays = std::move(design);
        const resultSections sections = buildResultSections(set, contig, run.ranking);
        return summaryBandOf(sections, set, contig, run);
    }

    primerSet set;
    fastaLoader contig;
    RunSettings run;
};

TEST_F(AssayBand, TheBestKaspAssayShowsItsOligosWithTheirTailsAndTheProductWithoutThem) {
    const summaryBand shown = band(kaspDesign());
    EXPECT_EQ(shown.heading, "Best KASP assay for G/A (the first row of GENOTYPING ASSAYS)");
    EXPECT_EQ(shown.product,
              "product 76 bases without the tails, positions 1000 to 1075; the SNP is its base 16");
    ASSERT_EQ(shown.oligos.size(), 3u);
    EXPECT_EQ(shown.oligos[0].role, "allele_1 (G)");
    // The tail is in small letters here, while the clipboard has the whole oligo in capitals.
    EXPECT_EQ(shown.oligos[0].sequence, "5'-gaaggtgaccaagttcatgctCATGACTTGCAGTCAG-3'");
    EXPECT_EQ(shown.oligos[0].figures, "Tm 61.2 °C, GC 50.0%");
    EXPECT_EQ(shown.oligos[2].role, "common");
    EXPECT_EQ(shown.verdict, "specific, each of its primer combinations makes its designed product only");
    EXPECT_EQ(shown.tone, bandTone::specific);
    // The allele primers end at the SNP; the common primer covers the last 16 bases.
    EXPECT_EQ(shown.amplicon, std::string(15, 'C') + "[G/A]" + std::string(40, 'c') + "\n" +
                                  std::string(4, 'c') + std::string(16, 'C'));
    EXPECT_EQ(shown.clipboard, "chr7_1015_KASP_allele_1\tGAAGGTGACCAAGTTCATGCTCATGACTTGCAGTCAG\n"
                               "chr7_1015_KASP_allele_2\tGAAGGTCGGAGTCAACGGATTCATGACTTGCAGTCAA\n"
                               "chr7_1015_KASP_common\tTTGGCCAAGGTTCCAA\n");
}

TEST_F(AssayBand, TaqManCapsAndAnEmptyDesignSayHowTheirBestAssayStands) {
    const summaryBand taqman = band(taqmanDesign());
    // 1075 - 980 + 1 = 96 bases, with the SNP at 1015 - 980 + 1 = 36.
    EXPECT_EQ(taqman.product, "product 96 bases, positions 980 to 1075; the SNP is its base 36")
        << "the probes lie inside the primers' product";
    EXPECT_EQ(taqman.oligos.size(), 4u);
    EXPECT_EQ(taqman.oligos[2].role, "probe_1 (G)");
    EXPECT_EQ(taqman.oligos[2].figures, "Tm 68.0 °C, GC 50.0%, 5' FAM, 3' MGB-NFQ");
    EXPECT_EQ(taqman.verdict, "specificity unknown, since where its oligos bind is unknown");
    EXPECT_EQ(taqman.tone, bandTone::plain);
    EXPECT_NE(taqman.clipboard.find("chr7_1015_TAQMAN_probe_2\tCAGTCAATTGCATG\n"), std::string::npos)
        << taqman.clipboard;

    const summaryBand caps = band(capsDesign());
    EXPECT_EQ(caps.product, "product 200 bases, positions 896 to 1095; the SNP is its base 120");
    EXPECT_EQ(caps.tone, bandTone::unspecific);
    EXPECT_EQ(caps.verdict.rfind("not specific: an oligo binds at more sites than", 0), 0u) << caps.verdict;

    // A design without assays still carries its type and alleles, which the heading names.
    const summaryBand none = band(emptyCapsDesign());
    EXPECT_EQ(none.heading, "Best CAPS assay for G/A: none");
    EXPECT_EQ(none.verdict, "no enzyme of data/enzymes.tsv tells G/A apart in any pair's product");
    EXPECT_TRUE(none.oligos.empty() && none.amplicon.empty() && none.clipboard.empty());
}

} // namespace
