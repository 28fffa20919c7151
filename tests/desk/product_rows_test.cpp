// The products window's listing of a result row: a pair's products, a primer's binding sites or an assay's
// products by combination, with a note saying how many, whether the designed product is among them, and when
// the sites are unknown or cut short.
#include "desk/product_rows.h"

#include <gtest/gtest.h>

#include "core/design/run_settings.h"
#include "support/binding_sites.h"
#include "support/scratch.h"

namespace {

// Each sequence used here is 20 bases long, matching the fixed length. pos is the base at the
// primer's 5' end: the lowest one for a left primer, the highest for a right one, so a right
// primer at 300 covers 281 to 300.
Primer_data primer(const std::string& name, int pos, const std::string& seq) {
    Primer_data record(pos, 20, NucleoString(seq));
    record.name = name;
    return record;
}

// A primer that never gets such a list keeps its sites unknown, which the listing reports as
// unknown and not as zero products.
std::shared_ptr<const std::vector<BindingSite>> sites(std::vector<BindingSite> list) {
    return std::make_shared<const std::vector<BindingSite>>(std::move(list));
}

TEST(ProductRows, APairListsItsProductsAndSaysHowManyAndWhetherTheDesignedOneIsAmongThem) {
    // Sites refer to records by their index in this list: 0 is chr20, 1 is contig.
    const RecordNames records({"chr20", "contig"});
    Primer_data left = primer("L0", 101, "ACGTACGTACGTACGTACGT");
    Primer_data right = primer("R3", 300, "GGCCGGCCGGCCGGCCGGCC");

    // Neither primer has a site list yet, so no product can be worked out and the note carries the
    // reason.
    productsListing unknown = pairProductsListing(left, right, 4000, records);
    EXPECT_EQ(unknown.title, "Quorlen: products of L0 / R3");
    EXPECT_EQ(unknown.note,
              "L0 ACGTACGTACGTACGTACGT with R3 GGCCGGCCGGCCGGCCGGCC: where they bind is unknown "
              "(the search told no alignments)");
    EXPECT_TRUE(unknown.rows.empty());

    // On record 1 the sites lie at the primers' own positions, 101 and 300, which gives the
    // designed product of 200 bases. On record 0 they run from 501 to 800, a product of 300 bases
    // that is not the designed one.
    left.bindingSites = sites({twentyBaseSite(1, true, 101), twentyBaseSite(0, true, 501)});
    right.bindingSites = sites({twentyBaseSite(1, false, 300), twentyBaseSite(0, false, 800, 2)});
    const productsListing both = pairProductsListing(left, right, 4000, records);
    EXPECT_EQ(both.headings.front(), "record");
    EXPECT_EQ(both.headings.at(6), "start mismatches");
    // The designed product first, though its record comes later.
    ASSERT_EQ(both.rows.size(), 2u);
    // The first column names the record; the last says "yes" for the designed product and stays
    // blank for others.
    EXPECT_EQ(both.rows[0].front(), "contig");
    EXPECT_EQ(both.rows[0].back(), "yes");
    EXPECT_EQ(both.rows[1].front(), "chr20");
    EXPECT_EQ(both.rows[1].back(), "");
    EXPECT_EQ(both.note, "L0 ACGTACGTACGTACGTACGT with R3 GGCCGGCCGGCCGGCCGGCC: 2 products of at most 4000 "
                         "bases, 1 the designed one");

    // Too far apart for 250 bases; and a primer past the site limit says its sites were cut short.
    right.bindingSitesCapped = true;
    // The products of 200 and 300 bases both exceed the limit of 150, so even the designed one
    // drops out although its sites are known. Only the right primer carries the capped flag, so
    // only R3 is named.
    const productsListing none = pairProductsListing(left, right, 150, records);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.note, "L0 ACGTACGTACGTACGTACGT with R3 GGCCGGCCGGCCGGCCGGCC: 0 products of at most 150 "
                         "bases, none the designed one; R3 binds at more than 2 sites: only the first ones "
                         "found count");
}

TEST(ProductRows, ASinglePrimerListsItsBindingSitesWithItsOwnSiteFoundThroughTheRunsDatabaseAndContig) {
    ScratchDir dir("product-rows");
    // The order of the records gives the site indices, 0 for chr20 and 1 for lambda, and the rows
    // show a name only up to its first blank. The contig file repeats the second header, which
    // ties the contig to that record.
    writeFile(dir.file("db.fa"), ">chr20 repeats\nACGT\n>lambda phage\nACGT\n");
    writeFile(dir.file("contig.fa"), ">lambda phage\n" + std::string(400, 'A') + "\n");
    fastaLoader contig;
    contig.loadFastaFile(dir.file("contig.fa"), -1, -1);
    RunSettings run;
    run.database = dir.file("db.fa");

    Primer_data right = primer("R0", 300, "GGCCGGCCGGCCGGCCGGCC");
    // Only the last site is the primer's own. The first has the right number on the wrong record;
    // the second is on the right record but lacks the contig's offset, which turns a position in
    // the contig into one in the record.
    right.bindingSites = sites({twentyBaseSite(0, false, 300), twentyBaseSite(1, false, 300, 1),
                                twentyBaseSite(1, false, 300 + contig.offset)});
    // With no second primer the row stands for a single one, so binding sites are listed instead
    // of products.
    const productsListing listing =
        listingOfRow({&right, nullptr, false}, run.database, run.ranking.maxProductSize, contig);
    EXPECT_EQ(listing.title, "Quorlen: binding sites of R0");
    EXPECT_EQ(listing.note, "R0 GGCCGGCCGGCCGGCCGGCC: 3 binding sites");
    ASSERT_EQ(listing.rows.size(), 3u);
    std::vector<std::string> own;
    // Each row is cut down to record, position, mismatches and the mark for the primer's own site.
    for (const std::vector<std::string>& row : listing.rows)
        own.push_back(row.front() + " " + row.at(2) + " " + row.at(4) + " " + row.back());
    const std::string ownEnd = std::to_string(300 + contig.offset);
    // Its own site first.
    EXPECT_EQ(own,
              (std::vector<std::string>{"lambda " + ownEnd + " 0 yes", "chr20 300 0 ", "lambda 300 1 "}));

    // The same primer counted as a left one binds on the other strand: not its own site.
    for (const std::vector<std::string>& row :
         listingOfRow({&right, nullptr, true}, run.database, run.ranking.maxProductSize, contig).rows)
        EXPECT_EQ(row.back(), "");

    // No file exists under this path. Without the record names the sites cannot be labelled, so
    // the rows stay empty and the note names the database.
    run.database = dir.file("missing.fa");
    const productsListing unreadable =
        listingOfRow({&right, nullptr, false}, run.database, run.ranking.maxProductSize, contig);
    EXPECT_TRUE(unreadable.rows.empty());
    EXPECT_EQ(unreadable.note, "cannot read the record names of the database " + run.database);
}

// Derives the covered bases from the 5' position and the strand: a plus-strand oligo at 101 covers
// 101 to 120, a minus-strand one at 200 covers 181 to 200. start is therefore the lower end on
// both strands. An allele of 0 marks an oligo that belongs to no allele.
AssayOligo assayOligo(OligoRole role, const Primer_data& primer, bool plusStrand, char allele = 0,
                      const std::string& tail = "") {
    AssayOligo oligo;
    oligo.role = role;
    oligo.primer = primer;
    oligo.plusStrand = plusStrand;
    oligo.allele = allele;
    oligo.tail = tail;
    oligo.start = plusStrand ? primer.pos : primer.pos - 19;
    oligo.end = plusStrand ? primer.pos + 19 : primer.pos;
    return oligo;
}

TEST(ProductRows, AnAssayListsEachCombinationsProductsUnderItsHeadingWithTheDesignedOneFirst) {
    const RecordNames records({"chr20", "contig"});
    GenotypingAssay kasp;
    kasp.type = AssayType::kasp;
    kasp.alleles = *parseAlleles("C/T");
    kasp.productsKnown = true;
    kasp.offTargetProducts = 1;
    kasp.oligos = {
        assayOligo(OligoRole::allele1, primer("A1", 101, "ACGTACGTACGTACGTACGC"), true, 'C', "GAAG"),
        assayOligo(OligoRole::allele2, primer("A2", 101, "ACGTACGTACGTACGTACGT"), true, 'T', "GTCG"),
        assayOligo(OligoRole::common, primer("C", 200, "GGCCGGCCGGCCGGCCGGCC"), false)};
    // The allele-1 primer and the common one also face each other on chr20; the allele-2 primer binds at its
    // own site only.
    kasp.oligos[0].primer.bindingSites = sites({twentyBaseSite(1, true, 101), twentyBaseSite(0, true, 501)});
    // With its single site on contig, this primer can pair with the common one only there, from
    // 101 to 200, so its group holds one product.
    kasp.oligos[1].primer.bindingSites = sites({twentyBaseSite(1, true, 101)});
    kasp.oligos[2].primer.bindingSites =
        sites({twentyBaseSite(0, false, 650), twentyBaseSite(1, false, 200)});

    const productsListing listing = assayProductsListing(kasp, 2, 4000, records);
    EXPECT_EQ(listing.title, "Quorlen: products of KASP assay 2");
    EXPECT_EQ(listing.headings.front(), "record");
    std::vector<std::string> shown;
    for (const std::vector<std::string>& row : listing.rows) {
        // Heading rows are as wide as product rows, with a blank last column; that is why they end
        // in a bare "|" below.
        ASSERT_EQ(row.size(), listing.headings.size());
        shown.push_back(row.front() + "|" + row.back());
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{
                  "allele_1 + common: 2 products of at most 4000 bases, 1 the designed one|", "contig|yes",
                  "chr20|", "allele_2 + common: 1 product of at most 4000 bases, 1 the designed one|",
                  "contig|yes"}));
    // Row 0 heads the two products in rows 1 and 2, and row 3 heads the one in row 4.
    EXPECT_EQ(listing.headingRows, (std::vector<std::size_t>{0, 3}));
    EXPECT_EQ(listing.note,
              "KASP assay 2 (C/T; allele_1(C) A1 GAAGACGTACGTACGTACGTACGC, allele_2(T) A2 "
              "GTCGACGTACGTACGTACGTACGT, common C GGCCGGCCGGCCGGCCGGCC): allele_1 + common: 2 "
              "products of at most 4000 bases, 1 the designed one; allele_2 + common: 1 product of "
              "at most 4000 bases, 1 the designed one; not specific, 1 off-target products in all");

    // A primer whose sites are unknown leaves its combinations' groups empty; one past the site limit says
    // so.
    kasp.oligos[1].primer.bindingSites = nullptr;
    // The flag brings the warning, not the length of the list: the common primer still has the
    // same two sites as before.
    kasp.oligos[2].primer.bindingSitesCapped = true;
    kasp.productsKnown = false;
    const productsListing unknown = assayProductsListing(kasp, 1, 4000, records);
    ASSERT_EQ(unknown.headingRows.size(), 2u);
    EXPECT_EQ(unknown.rows.at(unknown.headingRows[1]).front(),
              "allele_2 + common: where they bind is unknown");
    // The second heading is the last row, so nothing is listed beneath it.
    EXPECT_EQ(unknown.rows.size(), unknown.headingRows[1] + 1);
    EXPECT_NE(
        unknown.note.find("; off-target products unknown (the search told no alignments for an oligo); C "
                          "binds at more than 2 sites: only the first ones found count"),
        std::string::npos)
        << unknown.note;
}

TEST(ProductRows, ATaqManAssayListsItsPairsProductsAndCountsProbesInItsStanding) {
    ScratchDir dir("assay-rows");
    // This database has a single record, so the sites below use index 0 for contig.
    writeFile(dir.file("db.fa"), ">contig\nACGT\n");
    GenotypingAssay taqman;
    taqman.type = AssayType::taqman;
    taqman.alleles = *parseAlleles("A/G");
    taqman.productsKnown = true;
    taqman.specific = true;
    // The probes get no site lists, yet the products are still known: only left and right form a
    // combination, and the probes appear in the note alone.
    taqman.oligos = {assayOligo(OligoRole::left, primer("L", 101, "ACGTACGTACGTACGTACGC"), true),
                     assayOligo(OligoRole::right, primer("R", 200, "GGCCGGCCGGCCGGCCGGCC"), false),
                     assayOligo(OligoRole::probe1, primer("P1", 140, "CCAATTGGCCAATTGGCCAA"), true, 'A'),
                     assayOligo(OligoRole::probe2, primer("P2", 140, "CCAATTGGCGAATTGGCCAA"), true, 'G')};
    taqman.oligos[0].primer.bindingSites = sites({twentyBaseSite(0, true, 101)});
    taqman.oligos[1].primer.bindingSites = sites({twentyBaseSite(0, false, 200)});
    listedPrimers row;
    // The row only points at the assay, so taqman has to outlive it.
    row.assay = &taqman;
    row.assayRank = 1;
    ASSERT_TRUE(row.opensListing());
    // Nothing is loaded into this contig, and the designed product is still marked.
    fastaLoader contig;
    const productsListing listing = listingOfRow(row, dir.file("db.fa"), 4000, contig);
    ASSERT_EQ(listing.rows.size(), 2u);
    EXPECT_EQ(listing.rows[0].front(), "left + right: 1 product of at most 4000 bases, 1 the designed one");
    EXPECT_EQ(listing.rows[1].back(), "yes");
    EXPECT_NE(
        listing.note.find("probe_2(G) P2 CCAATTGGCGAATTGGCCAA): left + right: 1 product of at most 4000 "
                          "bases, 1 the designed one; specific, 0 off-target products in all, probes "
                          "within products included"),
        std::string::npos)
        << listing.note;
}

} // namespace
