// Products and binding sites as readable cells: each end's primer and mismatches, the designed product and
// the primer's own site marked, record names from the database's FASTA file.
#include "core/report/product_list.h"

#include <gtest/gtest.h>

#include "support/binding_sites.h"
#include "support/scratch.h"

namespace {

Primer_data primer(int pos, std::vector<BindingSite> sites) {
    Primer_data record(pos, 20, NucleoString("ACGTACGTACGTACGTACGT"));
    record.bindingSites = std::make_shared<const std::vector<BindingSite>>(std::move(sites));
    return record;
}

std::string joined(const std::vector<std::string>& cells) {
    std::string text;
    for (const std::string& cell : cells)
        text += (text.empty() ? "" : "|") + cell;
    return text;
}

TEST(ProductList, EachProductNamesItsRecordPlaceKindAndThePrimerAndMismatchesAtEachEnd) {
    const RecordNames records({"chr20", "lambda"});
    // Left 101-120 and right 300-281 on lambda make the designed product; the left primer also binds on
    // chr20's other strand near a right site with a mismatch, and on both strands of chr20 further up.
    const Primer_data left = primer(101, {twentyBaseSite(1, true, 101), twentyBaseSite(0, false, 5250, 2),
                                          twentyBaseSite(0, true, 5001)});
    const Primer_data right = primer(300, {twentyBaseSite(1, false, 300), twentyBaseSite(0, true, 4900, 1)});
    std::vector<std::string> rows;
    for (const PairProduct& listed : pairProductList(left, right, 4000))
        rows.push_back(joined(productCells(listed, records)));
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "chr20|4900|5250|351|left-right|right|1|left|2|",
                        "chr20|5001|5250|250|left-left|left|0|left|2|",
                        "lambda|101|300|200|left-right|left|0|right|0|yes",
                    }));
    EXPECT_EQ(productHeadings().size(), productCells(pairProductList(left, right, 4000)[0], records).size());
    EXPECT_TRUE(pairProductList(left, Primer_data(300, 20, NucleoString("ACGT")), 4000).empty())
        << "unknown sites make no list";
}

TEST(ProductList, APrimersOwnSiteIsItsContigPlaceOnItsStrandMatchingExactly) {
    const RecordNames records({"chr20", "lambda"});
    const OwnPlace leftOwn{"lambda", 101, true}, rightOwn{"lambda", 300, false};
    const struct {
        BindingSite site;
        OwnPlace own;
        const char* cells;
    } cases[] = {
        {twentyBaseSite(1, true, 101), leftOwn, "lambda|101|120|+|0|0|yes"},
        {twentyBaseSite(1, false, 300), rightOwn, "lambda|281|300|-|0|0|yes"},
        {twentyBaseSite(1, true, 101, 1), leftOwn, "lambda|101|120|+|1|0|"},
        {twentyBaseSite(0, true, 101), leftOwn, "chr20|101|120|+|0|0|"},
        {twentyBaseSite(1, false, 120), leftOwn, "lambda|101|120|-|0|0|"},
        // A place past the database's records keeps its number.
        {twentyBaseSite(4, true, 101), leftOwn, "#5|101|120|+|0|0|"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(joined(siteCells(c.site, records, c.own)), c.cells);
    EXPECT_EQ(siteHeadings().size(), 7u);
}

TEST(ProductList, RecordNamesComeFromTheDatabasesFastaFileAndAnUnreadableOneIsNamed) {
    ScratchDir dir("record-names");
    writeFile(dir.file("db.fa"), ">first one\nACGT\n>second\nGGCC\n");
    std::string error;
    const std::optional<RecordNames> names = RecordNames::ofDatabase(dir.file("db.fa"), error);
    ASSERT_TRUE(names) << error;
    EXPECT_EQ(names->nameOf(0), "first");
    EXPECT_EQ(names->nameOf(1), "second");
    EXPECT_FALSE(RecordNames::ofDatabase(dir.file("missing.fa"), error));
    EXPECT_EQ(error, "cannot read the record names of the database " + dir.file("missing.fa"));
}

} // namespace
