// The run summary after the tables: SNP, best pair with product and figures, and how to read the scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/report/run_summary.h"
#include "support/hand_assays.h"

namespace {

// Checks the text printed after a run's tables: the SNP line, the best assay, the best pair with
// its amplicon, the off-target warnings and the explanation of the scores. A small fixture holds
// one contig window and two linked primer pairs. Tests edit that set in place, fill a facts record
// and ask the fixture for the text, which rebuilds the table sections from the set's present state
// on each call. The best pair follows from the scores, the ranking by products and the broken pair
// rules. Where the wrapping of a paragraph is not under test, newlines become spaces before the
// search.
Primer_data primer(int pos, const char* seq, double ss, double tm, double gc) {
    Primer_data p(pos, 4, NucleoString(seq));
    p.ss = ss;
    p.tm = tm;
    p.gcPercent = gc;
    return p;
}

// A window of 40 bases from contig position 1001, the SNP (G) at 1015; two Primer3 pairs, the second better.
struct SummaryRun {
    // A primer's contig position is offset + pos, so the left primer with pos 3 covers 1003 to
    // 1006. A right primer's pos is its highest position, so pos 30 covers 1030 down to 1027. The
    // second pair scores 2.25 + 3.5 = 5.75 and the first 9 + 7 = 16; crossing the pairs gives 9.25
    // and 12.5.
    SummaryRun() {
        contig.setHeader(">chrT test contig");
        // Fourteen bases stand before the G, so it is base 15 of the window and lies at 1000 + 15
        // = 1015, the position the tests pass in their facts.
        contig.setSequence("AAAAAAAAAAAAAAGAAAAAAAAAAAAAAAAAAAAAAAAA");
        contig.offset = 1000;
        // The worse pair comes first, so a summary that took the first pair in the set's own
        // order, without ranking, would name the wrong one.
        set.left = {primer(5, "TTTT", 9, 57.0, 0.0), primer(3, "ACGT", 2.25, 58.04, 50.0)};
        set.right = {primer(33, "CCCC", 7, 62.0, 100.0), primer(30, "GGCC", 3.5, 61.26, 100.0)};
        // The partner pointers go straight into the two vectors, so they are set after both are
        // filled. Growing a vector later, or copying the fixture, would leave pointers to the old
        // elements.
        for (std::size_t i = 0; i < set.left.size(); ++i) {
            set.left[i].partner = &set.right[i];
            set.right[i].partner = &set.left[i];
        }
    }

    // The sections are built anew from the set on each call, so a test can change scores, binding
    // sites or pair rules between two calls and compare the texts. The default ranking does not
    // rank by products.
    std::string summary(const RunSummaryFacts& facts, const ProductRanking& ranking = {}) {
        std::ostringstream out;
        printRunSummary(buildResultSections(set, contig, ranking), contig, facts, out);
        return out.str();
    }

    fastaLoader contig;
    primerSet set;
};

// Compares the whole text, so the order of the paragraphs, the wrapping and the rounding all
// count. The ranking key is the first entry of the method string here; a later test puts it
// second.
TEST(RunSummary, NamesTheBestPairItsProductAndTheKeyThatRanked) {
    SummaryRun run;
    // Product temperatures are looked up by the place of the pair. The value is printed with one
    // decimal, 84.31 as 84.3; a pair without an entry gets the words "Tm not given by Primer3"
    // instead.
    run.set.productTms[placeOf(run.set.left[1], run.set.right[1])] = 84.31;
    // The score 5.75 loses its fraction and prints as 5. The product runs from 1003 to 1030, 28
    // bases, and the SNP is its base 1015 - 1003 + 1 = 13. The amplicon has 4 + 8 + 1 + 11 + 4 =
    // 28 bases; its capitals mark where the primers lie but show the contig's bases, hence AAAA
    // and not ACGT.
    EXPECT_EQ(
        run.summary({1015, 5, "THREEPRIME", "THREEPRIME:0:1.3 GAPONLY:1.25:0"}),
        "SUMMARY\n"
        "**********************\n"
        "SNP: base G at position 1015 of contig chrT; every pair encloses 5 bases on each side of it.\n"
        "Best pair (the first row of the BEST-PAIRED TABLE), score 5 (left 2.25 + right 3.5):\n"
        "  left primer:  5'-ACGT-3', positions 1003 to 1006, Tm 58.0 °C, GC 50.0%\n"
        "  right primer: 5'-GGCC-3', on the minus strand at 1027 to 1030, Tm 61.3 °C, GC 100.0%\n"
        "  product: 28 bases (1003 to 1030); the SNP is its base 13; Tm 84.3 °C, as Primer3 gives it.\n"
        "  amplicon on the plus strand (primers in capitals, the SNP in brackets):\n"
        "  AAAAaaaaaaaa[G]aaaaaaaaaaaAAAA\n"
        "Scores: lower is better. Every table is ranked by THREEPRIME (setting CONSOLE_SORT KEY), whatever\n"
        "the formula in the score columns' heading says; a pair scores the sum of its two primers' scores,\n"
        "whole part only.\n"
        "THREEPRIME: for every place BLAST finds the primer (its own site and the query line included), "
        "each\n"
        "matched base adds 1.3^k, k counting from 1 at the primer's 5' end to its length at its 3' end. So\n"
        "every extra binding site raises the score, most of all one that matches the primer's 3' end.\n");
}

// All four scores are raised, since a pair left at its small scores would become the best one. The
// second pair sums to 1e8 + 5e7 = 1.5e8, the lowest of the four combinations.
TEST(RunSummary, ALargeBestPairScoreIsPrintedAsTheTablesPrintIt) {
    SummaryRun run;
    run.set.left[0].ss = 2e8;
    run.set.right[0].ss = 2e8;
    run.set.left[1].ss = 1e8;
    run.set.right[1].ss = 5e7;
    const std::string summary = run.summary({1015, 5, "THREEPRIME", ""});
    // From 1e8 on a number takes exponent form, below it whole digits, so both forms stand in one
    // line.
    EXPECT_NE(summary.find("score 1.5e+08 (left 1e+08 + right 50000000):\n"), std::string::npos) << summary;
}

// Covers the four things the summary can say of off-target products: a warning, the note for a
// widened design, unknown, and nothing at all when the ranking ignores products.
TEST(RunSummary, RankedByProductsItSaysWhenEveryCandidateAmplifiesElsewhere) {
    SummaryRun run;
    const RunSummaryFacts facts{1015, 5, "THREEPRIME", ""};
    // Builds a primer's site list from its 5' ends. The primers are 4 bases long, so the 3' end
    // lies 3 further up for a site that extends up and 3 further down otherwise.
    const auto sites = [](bool up, std::vector<long> fivePrimes) {
        std::vector<BindingSite> all;
        for (long fivePrime : fivePrimes) {
            BindingSite site;
            site.extendsUp = up;
            site.fivePrime = fivePrime;
            site.threePrime = up ? fivePrime + 3 : fivePrime - 3;
            all.push_back(site);
        }
        return std::make_shared<const std::vector<BindingSite>>(all);
    };
    // Every primer also binds at one more place, where each left primer faces each right primer.
    for (std::size_t i = 0; i < 2; ++i) {
        // The first site is the primer's own place, offset 1000 plus pos, and so gives the
        // designed product. For the best pair the sites are 1003 and 3000 on the left, 1030 and
        // 3100 on the right. That makes 1003-1030 as designed, plus 1003-3100 (2098 bases) and
        // 3000-3100 (101 bases), both within the 4000 of the ranking. The sites 3000 and 1030
        // point away from each other and make nothing. All four pairs have 2 such extra products,
        // so the score still decides.
        run.set.left[i].bindingSites = sites(true, {1000L + run.set.left[i].pos, 3000});
        run.set.right[i].bindingSites = sites(false, {1000L + run.set.right[i].pos, 3100});
    }
    std::string warned = run.summary(facts, {true, 4000});
    // The paragraph is wrapped, so newlines are turned into spaces to match the sentence wherever
    // its lines break.
    std::replace(warned.begin(), warned.end(), '\n', ' ');

    // A design widened to its widest step in vain says so instead, naming that step and the sites.
    RunSummaryFacts widened = facts;
    // A text here replaces the general warning by the note on the widened design, and is quoted in
    // it as given.
    widened.noSpecificPairWithin = "window ±450, products 90-900";
    std::string unspecific = run.summary(widened, {true, 4000});
    std::replace(unspecific.begin(), unspecific.end(), '\n', ' ');
    EXPECT_NE(
        unspecific.find("No specific pair: no specific pair within the widest design step (window ±450, "
                        "products 90-900): the best pair makes 2 off-target products, its primers bind "
                        "at 2 and 2 database sites (the SNP lies in a repeat). The best pair above makes "
                        "the fewest off-target products of every design step."),
        std::string::npos)
        << unspecific;
    // The note stands in place of the warning; printing both would tell the user the same thing
    // twice.
    EXPECT_EQ(unspecific.find("Warning: every candidate"), std::string::npos);
    // The best pair makes its designed product, one with the other place's right primer and one there.
    EXPECT_NE(
        warned.find("Warning: every candidate pair would also amplify elsewhere in the database; the best "
                    "pair above makes the fewest such products, 2."),
        std::string::npos)
        << warned;

    // Unknown sites on one side are enough to make the products unknown, although the left primers
    // keep their lists. A null list means unknown, which is not the same as no products.
    for (Primer_data& primer : run.set.right)
        primer.bindingSites = nullptr;
    EXPECT_NE(run.summary(facts, {true, 4000}).find("Off-target products: unknown"), std::string::npos);
    // Without ranking by products the heading is absent altogether, not even given as unknown.
    EXPECT_EQ(run.summary(facts).find("Off-target products"), std::string::npos) << "not ranked by products";
}

// The first row of the table and the best pair can differ: the summary goes down the rows to the
// first pair that breaks no rule and names its row.
TEST(RunSummary, TheBestPairIsTheFirstThatMeetsPrimer3sPairRules) {
    SummaryRun run;
    const RunSummaryFacts facts{1015, 5, "THREEPRIME", ""};
    // Tells the report that the combinations were checked, so that a pair without an entry in
    // brokenPairRules counts as passing.
    run.set.combinationsChecked = true;
    // Unranked by products the table keeps its order: the failing best-scored pair stays the first row.
    run.set.brokenPairRules[placeOf(run.set.left[1], run.set.right[1])] = "product 28 > 20";
    const std::string second = run.summary(facts);
    // By score the rows are 5.75, 9.25, 12.5 and 16. The first one fails, so row 2 is named, the
    // better left primer with the other right one: 2.25 + 7 = 9.25, printed as 9.
    EXPECT_NE(second.find("Best pair (row 2 of the BEST-PAIRED TABLE, the first that meets Primer3's pair "
                          "rules), score 9 (left 2.25 + right 7):\n"),
              std::string::npos)
        << second;

    // Two left and two right primers make the 4 combinations the message counts, so all of them
    // must get an entry.
    for (const Primer_data& left : run.set.left)
        for (const Primer_data& right : run.set.right)
            run.set.brokenPairRules[placeOf(left, right)] = "pair complementarity (any)";
    // The message must not depend on the ranking. With ranking by products on, the binding sites
    // are unknown here and the outcome stays the same.
    for (const ProductRanking& ranking : {ProductRanking{false, 4000}, ProductRanking{true, 4000}}) {
        std::string none = run.summary(facts, ranking);
        std::replace(none.begin(), none.end(), '\n', ' ');
        EXPECT_NE(
            none.find("Best pair: none. Primer3 finds that every one of the 4 combinations breaks one of "
                      "its pair rules (the BEST-PAIRED TABLE's last column says which); loosen them in "
                      "the Primer3 settings (CORE_PRIMER3_CONSTRAINTS)."),
            std::string::npos)
            << none;
        // With no best pair its primer lines must be gone too, or the failing first row would
        // still look like a recommendation.
        EXPECT_EQ(none.find("left primer:"), std::string::npos) << none;
    }
}

// An empty key alone selects this text. The fixture's scores are not 10000, so the sentence does
// not come from looking at them. The newline inside the expected text makes the wrapping part of
// the check.
TEST(RunSummary, WithoutSortKeyOrPairsSaysSo) {
    SummaryRun run;
    const std::string unranked = run.summary({1015, 5, "", "THREEPRIME:0:1.3"});
    EXPECT_NE(unranked.find("Scores: the tables keep Primer3's order, since the setting CONSOLE_SORT KEY is "
                            "empty; every primer\nshows the placeholder score 10000.\n"),
              std::string::npos)
        << unranked;
    EXPECT_EQ(unranked.find("lower is better"), std::string::npos);

    // An empty set cuts the summary down to one sentence below the heading; the paragraph on the
    // scores is dropped as well, although a sort key is given.
    run.set = primerSet();
    EXPECT_EQ(run.summary({1015, 5, "THREEPRIME", ""}),
              "SUMMARY\n**********************\nNo primer pair for SNP 1015: standard error says why.\n");
}

// The last fact, false here, says that the plug-in gave no answer for the key. Then the scores
// mean nothing, and the summary must claim neither a ranking by that key nor that lower is better.
TEST(RunSummary, ASortKeyThePluginNeverAnsweredClaimsNoRanking) {
    SummaryRun run;
    RunSummaryFacts facts{1015, 5, "THREEPRIMEX", "THREEPRIME:0:1.3", false};
    const std::string head =
        "Scores: none. The scorer plug-in answered no THREEPRIMEX (setting CONSOLE_SORT KEY; "
        "standard error names the keys it answered), so every primer scores 0 and no "
        "table is ranked by score: ";
    // The two rankings share the beginning of the sentence and differ in its end: ranking by
    // products still orders the pairs, while the primer tables keep Primer3's order in both cases.
    for (bool byProducts : {false, true}) {
        SCOPED_TRACE(byProducts);
        std::string summary = run.summary(facts, {byProducts, 4000});
        std::replace(summary.begin(), summary.end(), '\n', ' ');
        EXPECT_NE(summary.find(head + (byProducts ? "the primer tables keep Primer3's order and the pairs "
                                                    "rank by their off-target products alone."
                                                  : "they keep Primer3's order.")),
                  std::string::npos)
            << summary;
        EXPECT_EQ(summary.find("ranked by THREEPRIMEX"), std::string::npos);
        EXPECT_EQ(summary.find("lower is better"), std::string::npos);
    }
}

// An entry of the method string reads name:gap base:match base, and entries are separated by
// spaces. By the rule THREEPRIME:0:1.3 a primer of 4 matched bases gets 1.3 + 1.69 + 2.197 +
// 2.8561 = 8.04 for one site, over a third of it from the 3' base.
TEST(RunSummary, KeyMeaningFollowsThePluginsRule) {
    const std::string where =
        "for every place BLAST finds the primer (its own site and the query line included), ";
    const std::string k = "k counting from 1 at the primer's 5' end to its length at its 3' end.";
    // The first two cases put the wanted entry second, so it has to be found by name and not by
    // place. A base of 0 drops its half of the sentence, and two zeros give the text for a rule
    // that weighs nothing. HITS has no entry, so its meaning is left to the plug-in.
    const struct {
        const char* key;
        const char* method;
        std::string meaning;
    } cases[] = {
        {"THREEPRIME", "GAPONLY:1.25:0 THREEPRIME:0:1.3",
         where + "each matched base adds 1.3^k, " + k +
             " So every extra binding site raises the score, most of all one that matches the primer's 3' "
             "end."},
        {"GAPONLY", "THREEPRIME:0:1.3 GAPONLY:1.25:0",
         where + "each gap subtracts 1.25^k, " + k +
             " Only gaps count, so primers whose other hits are partial "
             "rank first."},
        {"MIXED", "MIXED:2:1.5", where + "each matched base adds 1.5^k and each gap subtracts 2^k, " + k},
        {"NONE", "NONE:0:0", "the rule NONE:0:0 weighs nothing: every primer scores 0."},
        {"HITS", "THREEPRIME:0:1.3",
         "the number the scorer plug-in (CORE_PLUGIN_SCORER_CMD) answers for each primer under that name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(scoreKeyMeaning(c.key, c.method), c.meaning);
    }
}

// The summary of the fixture's run with the design's assays.
std::string assaySummary(std::shared_ptr<const AssayDesign> design, SummaryRun& run) {
    // Key and method stay empty, so the scores paragraph is the short one about Primer3's order
    // and the assay lines are the point of comparison.
    RunSummaryFacts facts{1015, 5, "", ""};
    facts.assays = std::move(design);
    return run.summary(facts);
}

// The summary with assays must equal the plain one with two changes: the assay paragraph put in
// after the SNP line, and both alleles shown in the amplicon.
TEST(RunSummary, TheBestAssayComesAfterTheSnpWithItsOligosAsOrderedAndTheRestStaysAsItWas) {
    SummaryRun run;
    const std::string plain = run.summary({1015, 5, "", ""});
    const std::string withAssays = assaySummary(kaspDesign(), run);
    const std::string snpLine = "every pair encloses 5 bases on each side of it.\n";
    const std::size_t afterSnp = plain.find(snpLine) + snpLine.size();
    // A failed find gives npos, and adding the length wraps round to a small number, so the test
    // compares with that same wrapped sum. A plain comparison with npos would miss the failure.
    ASSERT_NE(afterSnp, std::string::npos + snpLine.size()) << plain;
    // The allele primers are 21 tail bases plus 16 binding bases, 1000 to 1015, and differ in the
    // last base, which lies on the SNP. The product is counted without tails, 1000 to 1075, so 76
    // bases.
    const std::string assayLines =
        "Best KASP assay for G/A (the first row of the ASSAY TABLE): specific, each of its primer\n"
        "combinations makes its designed product only. Its oligos as they are ordered, 5' to 3':\n"
        "  allele_1 (G): 5'-GAAGGTGACCAAGTTCATGCTCATGACTTGCAGTCAG-3', its 21-base tail, then the binding "
        "part "
        "on the plus strand at 1000 to 1015, Tm 61.2 °C, GC 50.0%\n"
        "  allele_2 (A): 5'-GAAGGTCGGAGTCAACGGATTCATGACTTGCAGTCAA-3', its 21-base tail, then the binding "
        "part "
        "on the plus strand at 1000 to 1015, Tm 60.1 °C, GC 43.8%\n"
        "  common: 5'-TTGGCCAAGGTTCCAA-3', on the minus strand at 1060 to 1075, Tm 60.5 °C, GC 50.0%\n"
        "  product: 76 bases without the tails.\n";
    // The assays' alleles mark the SNP in the amplicon.
    std::string pairLines = plain.substr(afterSnp);
    const std::size_t snp = pairLines.find("[G]");
    ASSERT_NE(snp, std::string::npos) << plain;
    // The facts name no alleles here, so the second allele in the brackets comes from the assay
    // design.
    pairLines.replace(snp, 3, "[G/A]");
    EXPECT_EQ(withAssays, plain.substr(0, afterSnp) + assayLines + pairLines);
}

TEST(RunSummary, TheAmpliconShowsTheAllelesWhenTheRunKnowsThem) {
    // Given alleles are shown if the contig's base is among them; C/T for a G is ignored and the
    // contig's base stands. Without given alleles an ambiguity code is spelled out, r as A/G, and
    // lower case is raised.
    const struct {
        const char* what;
        char snpBase;
        std::string alleles;
        const char* shown;
    } cases[] = {
        {"none given", 'G', "", "[G]"},
        {"given, the contig's first", 'G', "G/T", "[G/T]"},
        {"given, but the contig has another base", 'G', "C/T", "[G]"},
        {"an ambiguity code in the contig", 'r', "", "[A/G]"},
        {"a soft-masked base", 'g', "", "[G]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SummaryRun run;
        std::string bases = run.contig.getSequence();
        // Index 14 is the 15th base of the window, contig position 1015, where the SNP lies.
        bases[14] = c.snpBase;
        run.contig.setSequence(bases);
        RunSummaryFacts facts{1015, 5, "", ""};
        facts.alleles = c.alleles;
        const std::string summary = run.summary(facts);
        EXPECT_NE(summary.find(std::string("  AAAAaaaaaaaa") + c.shown + "aaaaaaaaaaaAAAA\n"),
                  std::string::npos)
            << summary;
        // No product temperature was set for the pair, so the product line must say so rather than
        // print a number.
        EXPECT_NE(summary.find("; Tm not given by Primer3.\n"), std::string::npos) << summary;
    }
}

// Each case brings its own design and the pieces of text that set it apart. The pieces are
// searched for one by one, so their order among themselves is not checked; pieces that run on into
// "Best pair" do show that the pair follows directly.
TEST(RunSummary, TheBestAssaySaysHowSpecificItIsAndWhatEachTypeAdds) {
    // The design is shared and const, so a copy is changed. Without its first entry the specific
    // assay is gone, and the one that makes 2 off-target products moves to the first row.
    AssayDesign unspecific = *kaspDesign();
    unspecific.ranked.erase(unspecific.ranked.begin());
    const struct {
        const char* what;
        std::shared_ptr<const AssayDesign> design;
        std::vector<std::string> lines;
    } cases[] = {
        {"KASP, none specific, allele primers on the minus strand",
         std::make_shared<const AssayDesign>(unspecific),
         {"Best KASP assay for G/A (the first row of the ASSAY TABLE): not specific, as no candidate is: it "
          "makes the fewest off-target products, 2.",
          "  allele_1 (G, as C on the minus strand): 5'-GAAGGTGACCAAGTTCATGCTAGTCAGTTGCATGAC-3', its 21-base "
          "tail, then the binding part on the minus strand at 1015 to 1029, Tm 60.1 °C, GC 46.7%, 1 "
          "deliberate "
          "mismatch\n",
          "  common: 5'-GGCCAAGGTTCCAAT-3', on the plus strand at 940 to 954, Tm 60.0 °C, GC 53.3%\n"}},
        {"TaqMan, sites unknown",
         taqmanDesign(),
         {"(the first row of the ASSAY TABLE): specificity unknown, since where its oligos bind is unknown.",
          "  probe_1 (G): 5'-CAGTCAGTTGCATG-3', on the plus strand at 1005 to 1018, Tm 68.0 °C, GC 50.0%, "
          "with "
          "5' FAM, 3' MGB-NFQ\n",
          "  probe_2 (A): 5'-CAGTCAATTGCATG-3', on the plus strand at 1005 to 1018, Tm 66.2 °C, GC 42.9%, "
          "with "
          "5' VIC, 3' MGB-NFQ\n",
          "  product: 96 bases.\n"}},
        {"CAPS, past the site limit",
         capsDesign(),
         {"not specific: an oligo binds at more sites than CORE_PCR_SEARCH SITE LIMIT counts, so its "
          "products "
          "cannot all be counted.",
          "  product: 200 bases.\n  enzyme: HinfI (GANTC) cuts the G allele's product into 120+80 and the A "
          "allele's into 200.\nBest pair"}},
        {"CAPS, no enzyme",
         emptyCapsDesign(),
         {"of it.\nBest CAPS assay: none for G/A.\nNote: no enzyme of data/enzymes.tsv tells G/A apart in "
          "any "
          "pair's product.\nBest pair"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SummaryRun run;
        // Read as one line, wherever the paragraphs wrap.
        std::string summary = assaySummary(c.design, run);
        std::replace(summary.begin(), summary.end(), '\n', ' ');
        // The expected piece is taken by value, because its newlines are replaced as well and the
        // cases are const.
        for (std::string line : c.lines) {
            std::replace(line.begin(), line.end(), '\n', ' ');
            EXPECT_NE(summary.find(line), std::string::npos) << line << "\n---\n" << summary;
        }
    }
}

// The sentence on the missing pair ends the pair part, but the result of the assay design must
// still follow it. Both sides are cleared together, so no primer is left pointing to a removed
// partner.
TEST(RunSummary, WithoutAPairTheAssayDesignStillSaysWhatItFound) {
    SummaryRun run;
    run.set.left.clear();
    run.set.right.clear();
    EXPECT_EQ(assaySummary(emptyCapsDesign(), run),
              "SUMMARY\n**********************\nNo primer pair for SNP 1015: standard error says why.\n"
              "Best CAPS assay: none for G/A.\n"
              "Note: no enzyme of data/enzymes.tsv tells G/A apart in any pair's product.\n");
}

} // namespace
