// The products window's listing of a result row: a pair's products or a primer's binding sites, with a note
// saying how many, whether the designed product is among them, and when the sites are unknown or cut short.
#include "desk/product_rows.h"

#include <gtest/gtest.h>

#include "core/design/run_settings.h"
#include "support/binding_sites.h"
#include "support/scratch.h"

namespace {

Primer_data primer(const std::string& name, int pos, const std::string& seq) {
    Primer_data record(pos, 20, NucleoString(seq));
    record.name = name;
    return record;
}

std::shared_ptr<const std::vector<BindingSite>> sites(std::vector<BindingSite> list) {
    return std::make_shared<const std::vector<BindingSite>>(std::move(list));
}

TEST(ProductRows, APairListsItsProductsAndSaysHowManyAndWhetherTheDesignedOneIsAmongThem) {
    const RecordNames records({"chr20", "contig"});
    Primer_data left = primer("L0", 101, "ACGTACGTACGTACGTACGT");
    Primer_data right = primer("R3", 300, "GGCCGGCCGGCCGGCCGGCC");

    productsListing unknown = pairProductsListing(left, right, 4000, records);
    EXPECT_EQ(unknown.title, "Quorlen: products of L0 / R3");
    EXPECT_EQ(unknown.note,
              "L0 ACGTACGTACGTACGTACGT with R3 GGCCGGCCGGCCGGCCGGCC: where they bind is unknown "
              "(the search told no alignments)");
    EXPECT_TRUE(unknown.rows.empty());

    left.bindingSites = sites({twentyBaseSite(1, true, 101), twentyBaseSite(0, true, 501)});
    right.bindingSites = sites({twentyBaseSite(1, false, 300), twentyBaseSite(0, false, 800, 2)});
    const productsListing both = pairProductsListing(left, right, 4000, records);
    EXPECT_EQ(both.headings.front(), "record");
    EXPECT_EQ(both.headings.at(6), "start mismatches");
    // The designed product first, though its record comes later.
    ASSERT_EQ(both.rows.size(), 2u);
    EXPECT_EQ(both.rows[0].front(), "contig");
    EXPECT_EQ(both.rows[0].back(), "yes");
    EXPECT_EQ(both.rows[1].front(), "chr20");
    EXPECT_EQ(both.rows[1].back(), "");
    EXPECT_EQ(both.note, "L0 ACGTACGTACGTACGTACGT with R3 GGCCGGCCGGCCGGCCGGCC: 2 products of at most 4000 "
                         "bases, 1 the designed one");

    // Too far apart for 250 bases; and a primer past the site limit says its sites were cut short.
    right.bindingSitesCapped = true;
    const productsListing none = pairProductsListing(left, right, 150, records);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.note, "L0 ACGTACGTACGTACGTACGT with R3 GGCCGGCCGGCCGGCCGGCC: 0 products of at most 150 "
                         "bases, none the designed one; R3 binds at more than 2 sites: only the first ones "
                         "found count");
}

TEST(ProductRows, ASinglePrimerListsItsBindingSitesWithItsOwnSiteFoundThroughTheRunsDatabaseAndContig) {
    ScratchDir dir("product-rows");
    writeFile(dir.file("db.fa"), ">chr20 repeats\nACGT\n>lambda phage\nACGT\n");
    writeFile(dir.file("contig.fa"), ">lambda phage\n" + std::string(400, 'A') + "\n");
    fastaLoader contig;
    contig.loadFastaFile(dir.file("contig.fa"), -1, -1);
    RunSettings run;
    run.database = dir.file("db.fa");

    Primer_data right = primer("R0", 300, "GGCCGGCCGGCCGGCCGGCC");
    right.bindingSites = sites({twentyBaseSite(0, false, 300), twentyBaseSite(1, false, 300, 1),
                                twentyBaseSite(1, false, 300 + contig.offset)});
    const productsListing listing =
        listingOfRow({&right, nullptr, false}, run.database, run.ranking.maxProductSize, contig);
    EXPECT_EQ(listing.title, "Quorlen: binding sites of R0");
    EXPECT_EQ(listing.note, "R0 GGCCGGCCGGCCGGCCGGCC: 3 binding sites");
    ASSERT_EQ(listing.rows.size(), 3u);
    std::vector<std::string> own;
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

    run.database = dir.file("missing.fa");
    const productsListing unreadable =
        listingOfRow({&right, nullptr, false}, run.database, run.ranking.maxProductSize, contig);
    EXPECT_TRUE(unreadable.rows.empty());
    EXPECT_EQ(unreadable.note, "cannot read the record names of the database " + run.database);
}

} // namespace
