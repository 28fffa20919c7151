// The result list's assay section as a user reads it: each assay's standing, oligos with tails and alleles,
// product and CAPS fragments, best first; the design's notes; no section for a design of pairs alone.
#include "desk/assay_rows.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Cells = std::vector<std::string>;

// The length comes from the sequence and the position is always 0, as these tests look at the text
// of an oligo and not at its place. An allele of 0 means that the oligo belongs to neither allele,
// and the row then shows its role without a letter in brackets.
AssayOligo oligo(OligoRole role, const std::string& seq, double tm, char allele = 0,
                 const std::string& tail = "") {
    AssayOligo made;
    made.role = role;
    made.primer = Primer_data(0, static_cast<int>(seq.size()), NucleoString(seq));
    made.primer.tm = tm;
    made.allele = allele;
    made.tail = tail;
    return made;
}

// The products are marked as known, so the standing is worded from the specific flag and the
// off-target count. A test that wants "off-target unknown" has to clear the mark itself.
GenotypingAssay assay(AssayType type, std::vector<AssayOligo> oligos, long productSize) {
    GenotypingAssay made;
    made.type = type;
    made.alleles = *parseAlleles("C/T");
    made.oligos = std::move(oligos);
    made.productSize = productSize;
    made.productsKnown = true;
    return made;
}

// Copies a row's cells into a plain vector, so that a whole row can be compared with a braced list
// at once.
Cells cells(const resultRow& row) {
    return Cells(row.cells.begin(), row.cells.end());
}

TEST(AssayRows, EachAssayTypeShowsItsStandingOligosAndProductBestFirst) {
    GenotypingAssay kasp = assay(AssayType::kasp,
                                 {oligo(OligoRole::allele1, "ACGTTGCAAC", 61.24, 'C', "GAAGGT"),
                                  oligo(OligoRole::allele2, "ACGTTGCAAT", 60.05, 'T', "GAAGGC"),
                                  oligo(OligoRole::common, "TTGACCAGT", 62.5)},
                                 98);
    kasp.specific = true;
    kasp.score = 3.5;
    // The variants copy the first assay and change only what decides the standing, so their rows
    // differ in the first cell alone.
    GenotypingAssay second = kasp;
    second.specific = false;
    second.offTargetProducts = 2;
    second.score = 1;
    GenotypingAssay capped = kasp;
    capped.specific = false;
    // A capped search has no exact count, so the row says "many" in place of a number.
    capped.capped = true;
    GenotypingAssay unknown = kasp;
    // This copy still has its specific flag set; with the products unknown, that flag must not be
    // shown.
    unknown.productsKnown = false;

    // The design needs a name here because each row keeps a pointer to its assay in design.ranked,
    // which is compared below. A temporary would be gone by then.
    AssayDesign design{AssayType::kasp, kasp.alleles, {kasp, second, capped, unknown}, {}};
    const resultSection section = assaySection(design);
    EXPECT_EQ(section.title, "GENOTYPING ASSAYS (KASP, C/T)");
    ASSERT_EQ(section.rows.size(), 4u) << "no note row without notes";
    // The first cell holds the standing and the score with two decimals. In the second, a tail is
    // written in small letters before the capitals of the oligo, and the Tm gets one decimal:
    // 61.24 reads 61.2.
    EXPECT_EQ(cells(section.rows[0]),
              (Cells{"[specific, 0 off-target] 3.50",
                     "allele_1(C) gaaggtACGTTGCAAC Tm 61.2  allele_2(T) gaaggcACGTTGCAAT Tm 60.0  common "
                     "TTGACCAGT Tm 62.5",
                     "product 98 bases"}));
    EXPECT_EQ(section.rows[1].cells[0], "[not specific, 2 off-target] 1.00");
    EXPECT_EQ(section.rows[2].cells[0], "[not specific, many off-target] 3.50");
    EXPECT_EQ(section.rows[3].cells[0], "[off-target unknown] 3.50");
    // Each row opens its own assay, ranked from 1.
    for (std::size_t i = 0; i < section.rows.size(); ++i) {
        EXPECT_EQ(section.rows[i].primers.assay, &design.ranked[i]);
        // The rank is the index plus one and follows the order of the ranked list, which here
        // already has the best assay first.
        EXPECT_EQ(section.rows[i].primers.assayRank, i + 1);
        EXPECT_TRUE(section.rows[i].primers.opensListing());
        EXPECT_FALSE(section.rows[i].hasHitBar);
    }

    AssayOligo probe1 = oligo(OligoRole::probe1, "CCTGCAGGA", 68, 'C');
    // The labels are printed as they stand, in square brackets after the Tm; probe_2 has none and
    // gets no brackets.
    probe1.modifications = "5' FAM, 3' MGB-NFQ";
    GenotypingAssay taqman =
        assay(AssayType::taqman,
              {oligo(OligoRole::left, "GGATCCA", 59), oligo(OligoRole::right, "TTAGGC", 60), probe1,
               oligo(OligoRole::probe2, "CCTGTAGGA", 67, 'T')},
              120);
    taqman.specific = true;
    EXPECT_EQ(cells(assaySection({AssayType::taqman, taqman.alleles, {taqman}, {}}).rows.at(0)),
              (Cells{"[specific, 0 off-target] 0.00",
                     "left GGATCCA Tm 59.0  right TTAGGC Tm 60.0  probe_1(C) CCTGCAGGA Tm 68.0 [5' FAM, 3' "
                     "MGB-NFQ]  probe_2(T) CCTGTAGGA Tm 67.0",
                     "product 120 bases"}));

    GenotypingAssay caps = assay(
        AssayType::caps, {oligo(OligoRole::left, "GGATCCA", 59), oligo(OligoRole::right, "TTAGGC", 60)}, 300);
    // The fragment lists follow the order of the alleles: C is cut into 180 and 120, which add up
    // to the product of 300, and T stays whole at 300.
    caps.enzyme = EnzymeDigest{"HaeIII", "GGCC", {{180, 120}, {300}}};
    // The design passed here is a temporary that ends with this statement. Only the title and the
    // cells are read afterwards, since the assay pointers in the rows no longer lead anywhere.
    const resultSection capsSection = assaySection({AssayType::caps, caps.alleles, {caps}, {}});
    EXPECT_EQ(capsSection.title, "GENOTYPING ASSAYS (CAPS, C/T)");
    EXPECT_EQ(capsSection.rows.at(0).cells[2], "product 300 bases; HaeIII GGCC: C 180+120, T 300");
}

TEST(AssayRows, TheDesignsNotesTakeOneRowAndStandAloneWithoutAnAssay) {
    const SnpAlleles alleles = *parseAlleles("C/T");
    // Without an assay the notes explain why, joined by a semicolon in the one row that is shown.
    // That row has no assay behind it, so it must not open a listing.
    const resultSection none =
        assaySection({AssayType::caps, alleles, {}, {"no enzyme tells C/T apart", "in any pair's product"}});
    ASSERT_EQ(none.rows.size(), 1u);
    EXPECT_EQ(cells(none.rows[0]),
              (Cells{"no assay", "no enzyme tells C/T apart; in any pair's product", ""}));
    EXPECT_FALSE(none.rows[0].primers.opensListing());

    // With no alleles the title drops them together with their comma, and with no notes a sentence
    // naming the assay type fills the row, so the section is never blank.
    const resultSection silent = assaySection({AssayType::taqman, {}, {}, {}});
    EXPECT_EQ(silent.title, "GENOTYPING ASSAYS (TAQMAN)") << "alleles unknown";
    ASSERT_EQ(silent.rows.size(), 1u);
    EXPECT_EQ(cells(silent.rows[0]), (Cells{"no assay", "the design made no TAQMAN assay", ""}));

    GenotypingAssay kasp = assay(AssayType::kasp, {oligo(OligoRole::common, "TTGACCAGT", 62.5)}, 90);
    // Beside an assay the note gets a row of its own after the ranked ones, marked "note" instead
    // of "no assay".
    const resultSection noted = assaySection({AssayType::kasp, alleles, {kasp}, {"one orientation only"}});
    ASSERT_EQ(noted.rows.size(), 2u);
    EXPECT_EQ(cells(noted.rows[1]), (Cells{"note", "one orientation only", ""}));
    EXPECT_FALSE(noted.rows[1].primers.opensListing());
}

TEST(AssayRows, TheResultListAddsTheAssaysAfterTheBestPairsOnlyWhenTheDesignMadeThem) {
    primerSet set;
    fastaLoader contig;
    // Each of the two calls writes to its own stream, so that their text tables can be compared at
    // the end.
    std::ostringstream tables, pairTables;
    std::string failure;
    summaryBand band;
    const std::vector<resultSection> pairs =
        resultListRows(set, contig, "", "", RunSettings(), pairTables, failure, band);
    // An empty primer set still gives its four sections, so the assay section has to come fifth
    // and leave those before it in place.
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs.back().title, "BEST-PAIRED PRIMERS");

    // The set shares ownership of the design, and the rows point into it, so it stays alive while
    // the sections are read.
    auto design = std::make_shared<AssayDesign>();
    design->type = AssayType::kasp;
    design->ranked.push_back(assay(AssayType::kasp, {oligo(OligoRole::common, "TTGACCAGT", 62.5)}, 90));
    set.assays = design;
    const std::vector<resultSection> sections =
        resultListRows(set, contig, "", "", RunSettings(), tables, failure, band);
    ASSERT_EQ(sections.size(), 5u);
    EXPECT_EQ(sections[3].title, "BEST-PAIRED PRIMERS");
    // The title takes the alleles from the design, which has none here, and not from its assay,
    // which was made with C/T.
    EXPECT_EQ(sections[4].title, "GENOTYPING ASSAYS (KASP)");
    EXPECT_EQ(sections[4].rows.size(), 1u);
    EXPECT_EQ(tables.str(), pairTables.str()) << "the text tables hold the pairs alone";
}

} // namespace
