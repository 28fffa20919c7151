// Tests of the restriction enzymes of CAPS assays: the table's lines, where a site is cut on either
// strand, the fragments, and the gel rule that picks the enzyme telling two alleles apart.
#include "core/sequence/restriction_enzymes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch.h"

namespace {

const char* const HEADER = "name\tsite\tcut\tbottom_cut\n";

TEST(RestrictionEnzymes, TableLinesBecomeEnzymesPastCommentsEmptyLinesAndLineEnds) {
    const std::string text = std::string("# common enzymes\n\n") + HEADER +
                             "EcoRI\tGAATTC\t1\t5\n"
                             "# ambiguity codes, lower case and a Windows line end\n"
                             "HinfI\tganTc\t1\t4\r\n"
                             "BsrI\tACTGG\t6\t4\n";
    // The list starts with an entry that is not in the text: a successful parse must replace the
    // list, not append to it, or the size below would be 4.
    std::vector<RestrictionEnzyme> enzymes{{"stale", "A", 0, 0}};
    std::string error;
    ASSERT_TRUE(parseEnzymeTable(text, "enzymes.tsv", enzymes, error)) << error;
    ASSERT_EQ(enzymes.size(), 3u);
    EXPECT_EQ(enzymes[0].name, "EcoRI");
    EXPECT_EQ(enzymes[1].name, "HinfI");
    // Lower-case letters are raised on reading, while the ambiguity code N is kept as it is.
    EXPECT_EQ(enzymes[1].site, "GANTC");
    EXPECT_EQ(enzymes[1].cut, 1);
    // This is the last column of the line with the Windows line end: the carriage return must be
    // dropped before the number is read, or "4\r" would be refused like the "5bp" tested below.
    EXPECT_EQ(enzymes[1].bottomCut, 4);
    EXPECT_EQ(enzymes[2].site, "ACTGG");
    // A cut may lie outside the site: 6 is one base past the five of ACTGG. The site is not its
    // own reverse complement (that is CCAGT), so its two cuts need not mirror each other.
    EXPECT_EQ(enzymes[2].cut, 6);
    EXPECT_EQ(enzymes[2].bottomCut, 4);
}

TEST(RestrictionEnzymes, ABadLineIsNamedWithItsFileLineAndFault) {
    const struct {
        const char* name;
        std::string text;
        std::string error;
    } cases[] = {
        {"no header", "EcoRI\tGAATTC\t1\t5\n",
         "enzymes.tsv line 1: the header must be \"name\tsite\tcut\tbottom_cut\" (separated by tabs)"},
        {"a letter that is no IUPAC base", std::string("# x\n") + HEADER + "EcoRI\tGAXTTC\t1\t5\n",
         "enzymes.tsv line 3: the site GAXTTC of EcoRI holds 'X', which is no IUPAC base letter "
         "(ACGTRYSWKMBDHVN)"},
        {"a name twice",
         std::string(HEADER) + "EcoRI\tGAATTC\t1\t5\nHinfI\tGANTC\t1\t4\nEcoRI\tGAATTC\t1\t5\n",
         "enzymes.tsv line 4: EcoRI is already on line 2"},
        {"a column missing", std::string(HEADER) + "EcoRI\tGAATTC\t1\n",
         "enzymes.tsv line 2: it has 3 columns, not 4 (name, site, cut, bottom_cut, separated by tabs)"},
        {"blanks for tabs", std::string(HEADER) + "EcoRI GAATTC 1 5\n",
         "enzymes.tsv line 2: it has 1 columns, not 4 (name, site, cut, bottom_cut, separated by tabs)"},
        {"an empty name", std::string(HEADER) + "\tGAATTC\t1\t5\n", "enzymes.tsv line 2: its name is empty"},
        {"an empty site", std::string(HEADER) + "EcoRI\t\t1\t5\n",
         "enzymes.tsv line 2: the site of EcoRI is empty"},
        {"a negative cut", std::string(HEADER) + "EcoRI\tGAATTC\t-1\t5\n",
         "enzymes.tsv line 2: cut '-1' is no whole number of bases (0 or more)"},
        {"a cut with a unit", std::string(HEADER) + "EcoRI\tGAATTC\t1\t5bp\n",
         "enzymes.tsv line 2: bottom_cut '5bp' is no whole number of bases (0 or more)"},
        {"an empty cut", std::string(HEADER) + "EcoRI\tGAATTC\t\t5\n",
         "enzymes.tsv line 2: cut '' is no whole number of bases (0 or more)"},
        {"a palindrome's cuts that do not mirror", std::string(HEADER) + "EcoRI\tGAATTC\t1\t4\n",
         "enzymes.tsv line 2: the site GAATTC of EcoRI is its own reverse complement, so its bottom_cut must "
         "mirror cut 1: 5, not 4"},
        {"a header and no enzyme", std::string("# none yet\n") + HEADER, "enzymes.tsv holds no enzyme"},
        {"nothing at all", "", "enzymes.tsv holds no enzyme"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed parse must leave the caller's list as it was, also when good lines came before
        // the bad one, as in the case of the name given twice.
        std::vector<RestrictionEnzyme> enzymes{{"kept", "A", 0, 0}};
        std::string error;
        EXPECT_FALSE(parseEnzymeTable(c.text, "enzymes.tsv", enzymes, error));
        EXPECT_EQ(error, c.error);
        ASSERT_EQ(enzymes.size(), 1u);
        EXPECT_EQ(enzymes[0].name, "kept");
    }
}

TEST(RestrictionEnzymes, LoadingReadsTheFileAndNamesOneThatCannotBeRead) {
    ScratchDir folder("enzyme-table");
    writeFile(folder.file("enzymes.tsv"), std::string(HEADER) + "TaqI\tTCGA\t1\t3\n");
    std::vector<RestrictionEnzyme> enzymes;
    std::string error;
    ASSERT_TRUE(loadEnzymeTable(folder.file("enzymes.tsv"), enzymes, error)) << error;
    ASSERT_EQ(enzymes.size(), 1u);
    EXPECT_EQ(enzymes[0].name, "TaqI");

    EXPECT_FALSE(loadEnzymeTable(folder.file("missing.tsv"), enzymes, error));
    EXPECT_EQ(error, "the restriction enzyme table " + folder.file("missing.tsv") +
                         " cannot be read: it does not exist");
    writeFile(folder.file("bad.tsv"), std::string(HEADER) + "TaqI\tTCGA\t1\n");
    EXPECT_FALSE(loadEnzymeTable(folder.file("bad.tsv"), enzymes, error));
    // Searching backwards from position 0 can match only at the start, so the message must begin
    // with the path that was given to loadEnzymeTable.
    EXPECT_EQ(error.rfind(folder.file("bad.tsv") + " line 2: it has 3 columns", 0), 0u) << error;
}

TEST(RestrictionEnzymes, SitesAreCutOnBothStrandsWhereTheEnzymeCutsTheTopStrand) {
    // The two numbers are the top and bottom strand cuts, counted in bases from the start of the
    // site along the top strand. They may pass the site's end: FokI's 14 lies nine bases behind
    // its five-base site.
    const RestrictionEnzyme ecoRI{"EcoRI", "GAATTC", 1, 5};
    const RestrictionEnzyme hinfI{"HinfI", "GANTC", 1, 4};
    const RestrictionEnzyme avaII{"AvaII", "GGWCC", 1, 4};
    const RestrictionEnzyme bsrI{"BsrI", "ACTGG", 6, 4}; // ACTGGN^, its bottom strand cut within the site
    const RestrictionEnzyme aciI{"AciI", "CCGC", 1, 3};
    const RestrictionEnzyme fokI{"FokI", "GGATG", 14, 18};
    const RestrictionEnzyme dpnII{"DpnII", "GATC", 0, 4};
    const RestrictionEnzyme nlaIII{"NlaIII", "CATG", 4, 0};
    const RestrictionEnzyme mseI{"MseI", "TTAA", 1, 3};
    // On the plus strand the cut is the site's start plus cut: GAATTC at 2 gives 3. On the minus
    // strand it is start plus site length minus bottomCut: CCAGT at 4 gives 4 + 5 - 4 = 5 for
    // BsrI, and CATCC at 30 gives 30 + 5 - 18 = 17 for FokI. A sequence letter matches only if all
    // the bases it may stand for are allowed by the site's letter, so W fits W, but N and R do
    // not.
    const struct {
        const char* name;
        const RestrictionEnzyme& enzyme;
        std::string sequence;
        std::vector<long> cuts;
    } cases[] = {
        {"a palindrome is cut once", ecoRI, "AAGAATTCAA", {3}},
        {"soft-masked bases are bases", ecoRI, "aagaattcaa", {3}},
        {"no site", ecoRI, "AAGAATACAA", {}},
        {"sites that overlap", mseI, "ATTAATTAAT", {2, 6}},
        {"N in a site matches any base", hinfI, "AGAATCAGACTCAGAGTCAGATTCA", {2, 8, 14, 20}},
        {"W matches A or T, never C", avaII, "AGGACCAGGTCCAGGCCCA", {2, 8}},
        {"an unknown base never matches a single base", hinfI, "AGNATCAGANTCA", {8}},
        {"an ambiguous base matches a letter allowing all it may be", avaII, "AGGWCCAGGNCCAGGRCCA", {2}},
        {"a site on the plus strand, cut after it", bsrI, "AAAACTGGAAAA", {9}},
        {"the site on the minus strand, cut by its bottom strand cut", bsrI, "AAAACCAGTAAAA", {5}},
        {"a 4-base site on the minus strand", aciI, "AAAGCGGAAAACCGCAAA", {4, 12}},
        {"a cut far from the site, on the minus strand",
         fokI,
         std::string(30, 'A') + "CATCC" + std::string(5, 'A'),
         {17}},
        {"a cut past the end is none", fokI, "AAAGGATGAAAAAAAAA", {}},
        {"a cut before the start is none", fokI, "CATCCAAAAAAAAAAAAAAAAAAAA", {}},
        {"a cut at the start is none", dpnII, "GATCAAGATCAA", {6}},
        {"a cut at the end is none", nlaIII, "ACATGAACATG", {5}},
        {"a site longer than the sequence", ecoRI, "GAAT", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cuts must come in ascending order whichever strand they belong to, as with AciI,
        // whose minus-strand cut at 4 precedes the plus-strand cut at 12. A palindrome reads the
        // same on both strands and must still give one cut.
        EXPECT_EQ(topStrandCuts(c.enzyme, c.sequence), c.cuts);
    }
}

TEST(RestrictionEnzymes, FragmentsRunFromCutToCutInTheSequencesOrder) {
    // Without a cut the whole sequence is one fragment, so the result is never empty here.
    EXPECT_EQ(fragmentSizes({}, 120), std::vector<long>{120});
    // The sizes are the steps between neighbouring cuts, with both ends added: 30 - 0, 70 - 30 and
    // 100 - 70. They add up to the length.
    EXPECT_EQ(fragmentSizes({30, 70}, 100), (std::vector<long>{30, 40, 30}));
}

// An amplicon of length bases with an EcoRI site cut at each of cuts; with allele 1 (T) at the fifth base
// of the site cut at snpCut, which allele 2 (A) takes away.
std::string amplicon(long length, std::vector<long> cuts, long snpCut, char allele) {
    std::string bases(static_cast<std::size_t>(length), 'A');
    // The site at the SNP is written like the others and only changed afterwards. The list was
    // taken by value, so the caller's cuts stay as they are.
    cuts.push_back(snpCut);
    // EcoRI cuts after the first base of its site, so the site starts at cut - 1. A cut must be at
    // least 1 and leave five bases behind it, since all six letters overwrite existing ones.
    for (long cut : cuts)
        bases.replace(static_cast<std::size_t>(cut - 1), 6, "GAATTC");
    // The site starts at snpCut - 1, so its fifth base is at snpCut + 3. This has to follow the
    // loop, which would write the T again. An A here turns GAATTC into GAATAC, which EcoRI does
    // not cut.
    bases[static_cast<std::size_t>(snpCut + 3)] = allele;
    return bases;
}

TEST(RestrictionEnzymes, AnEnzymeTellsTheAllelesApartWhenEachTellingBandShowsOnAGel) {
    const std::vector<RestrictionEnzyme> enzymes{{"EcoRI", "GAATTC", 1, 5}};
    // A band counts only if it differs between the alleles; it must then have at least 30 bases
    // and lie at least 20 from the other bands. With cuts at 100 and 181 the bands 100 and 81 are
    // 19 apart, which is too close; a cut at 180 gives 80 and a gap of 20. In the last case both
    // alleles have the 10-base band, so its shortness does not matter.
    const struct {
        const char* name;
        long length;
        std::vector<long> cuts;
        long snpCut;
        std::vector<long> fragments1, fragments2; // empty: no enzyme
    } cases[] = {
        {"a 29-base band is too short", 200, {}, 29, {}, {}},
        {"a 30-base band is long enough", 200, {}, 30, {30, 170}, {200}},
        {"the short band at the far end", 200, {}, 171, {}, {}},
        {"the 30-base band at the far end", 200, {}, 170, {170, 30}, {200}},
        {"bands 19 bases apart run together", 400, {100}, 181, {}, {}},
        {"bands 20 bases apart are told apart", 400, {100}, 180, {100, 80, 220}, {100, 300}},
        {"a short band that both alleles share tells nothing", 300, {10}, 100, {10, 90, 200}, {10, 290}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<EnzymeDigest> digest = bestEnzyme(
            enzymes, amplicon(c.length, c.cuts, c.snpCut, 'T'), amplicon(c.length, c.cuts, c.snpCut, 'A'));
        // Empty expected fragments mean that no enzyme may be found. A mismatch ends the test
        // here, before the digest is used.
        ASSERT_EQ(digest.has_value(), !c.fragments1.empty());
        if (!digest)
            continue;
        EXPECT_EQ(digest->name, "EcoRI");
        EXPECT_EQ(digest->site, "GAATTC");
        // The fragments come in the order in which the alleles were passed: first the one with T,
        // which keeps the site, then the one with A.
        EXPECT_EQ(digest->fragments[0], c.fragments1);
        EXPECT_EQ(digest->fragments[1], c.fragments2);
    }
}

TEST(RestrictionEnzymes, TheClearestEnzymeIsFirstThenTheFewestFragmentsThenTheName) {
    // GAATTC at 99 for allele 1 only, AATT at 300 for both: 700 bases.
    std::string allele1(700, 'A');
    // The site is at 99 to 104, so EcoRI's cut falls at 100. It also holds AATT at 100, which is
    // why the enzyme Aa cuts allele 1 twice and allele 2 only at 300.
    allele1.replace(99, 6, "GAATTC");
    allele1.replace(300, 4, "AATT");
    std::string allele2 = allele1;
    // Position 103 is the fifth base of GAATTC, so this one change removes the sites GAATTC, TTCA
    // and the first AATT together.
    allele2[103] = 'A';
    const RestrictionEnzyme xa{"Xa", "GAATTC", 1, 5};   // 100 + 600 against 700: the least gap 100
    const RestrictionEnzyme xb{"Xb", "GAATTC", 1, 5};   // the same, by another name
    const RestrictionEnzyme aa{"Aa", "AATT", 0, 4};     // 100 + 200 + 400 against 300 + 400: 100, more bands
    const RestrictionEnzyme ab{"Ab", "TTCA", 0, 4};     // 102 + 598 against 700: 102
    const RestrictionEnzyme none{"None", "GGCC", 2, 2}; // cuts neither
    // The lists put the expected winner behind a rival, so that taking the first usable enzyme
    // would fail. Aa and Xb tie at a least gap of 100, but Xb makes 2 + 1 fragments against 3 + 2
    // and wins although Aa comes first by name. Ab's gap of 102 beats them both.
    const struct {
        const char* name;
        std::vector<RestrictionEnzyme> enzymes;
        std::string first;
    } cases[] = {
        {"the name breaks a tie", {xb, xa}, "Xa"},
        {"fewer fragments before the name", {aa, xb}, "Xb"},
        {"the widest least gap before all", {none, aa, xb, xa, ab}, "Ab"},
        {"an enzyme that cuts neither", {none}, ""},
        {"no enzyme", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<EnzymeDigest> digest = bestEnzyme(c.enzymes, allele1, allele2);
        EXPECT_EQ(digest ? digest->name : "", c.first);
    }
    const std::optional<EnzymeDigest> digest = bestEnzyme({aa}, allele1, allele2);
    ASSERT_TRUE(digest);
    // Sizes stay in sequence order and are not sorted or merged: cuts at 100 and 300 in 700 bases
    // give 100, 200 and 400.
    EXPECT_EQ(digest->fragments[0], (std::vector<long>{100, 200, 400}));
    EXPECT_EQ(digest->fragments[1], (std::vector<long>{300, 400}));
}

TEST(RestrictionEnzymes, AllelesWhoseFragmentsAreTheSameAreNotToldApart) {
    // The SNP lies outside the only site.
    std::string allele1 = std::string(100, 'A') + "GAATTC" + std::string(100, 'A');
    std::string allele2 = allele1;
    // Position 50 is in front of the site at 100, so both alleles are cut at 101 into 101 and 105
    // bases, and no band differs.
    allele2[50] = 'C';
    EXPECT_FALSE(bestEnzyme({{"EcoRI", "GAATTC", 1, 5}}, allele1, allele2));
}

} // namespace
