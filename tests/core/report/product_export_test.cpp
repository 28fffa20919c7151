// The products file: one line a product of each ranked pair, ranks as in the pairs' export, and a file that
// cannot be written named.
#include "core/report/product_export.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/design/run_settings.h"
#include "support/binding_sites.h"
#include "support/scratch.h"

namespace {

// A primer never given such a list keeps its pointer unset, which is how R1's sites stay unknown.
std::shared_ptr<const std::vector<BindingSite>> sites(std::vector<BindingSite> list) {
    return std::make_shared<const std::vector<BindingSite>>(std::move(list));
}

// Two left and two right primers in a window at contig offset 1000: with R0, L0 makes the designed product
// and one off target on another record, L1 only the designed one; where R1 binds is unknown, so its pairs
// (ranked 3 and 4) have no lines. Scored so that L1 with R0 ranks first.
struct TwoPairs {
    primerSet set;
    fastaLoader contig;
    TwoPairs() {
        // Both vectors are filled before the partner pointers below are taken. Adding a primer
        // later, or copying this struct, would leave pointers to the wrong primers.
        set.left = {Primer_data(5, 20, NucleoString("ACGTACGTACGTACGTACGT")),
                    Primer_data(9, 20, NucleoString("TTTTACGTACGTACGTACGT"))};
        set.right = {Primer_data(204, 20, NucleoString("GGCCGGCCGGCCGGCCGGCC")),
                     Primer_data(230, 20, NucleoString("AAAAGGCCGGCCGGCCGGCC"))};
        set.left[0].name = "L0";
        set.left[1].name = "L1";
        set.right[0].name = "R0";
        set.right[1].name = "R1";
        // The lower sum ranks first: L1 with R0 is 2, L0 with R0 is 3, L1 with R1 is 6 and L0 with
        // R1 is 7.
        set.right[1].ss = 5;
        set.left[0].ss = 2;
        set.left[1].ss = 1;
        set.right[0].ss = 1;
        set.left[0].partner = &set.right[0];
        set.right[0].partner = &set.left[0];
        set.left[1].partner = &set.right[1];
        set.right[1].partner = &set.left[1];
        // Record 1 is the contig and record 0 the other one, chr20 in the tests below. The last
        // argument, 1, is the mismatch count of L0's site there.
        set.left[0].bindingSites = sites({twentyBaseSite(1, true, 1005), twentyBaseSite(0, true, 7001, 1)});
        set.left[1].bindingSites = sites({twentyBaseSite(1, true, 1009)});
        // On record 0 this meets L0's site at 7001, a product of 7300 - 7001 + 1 = 300 bases. On
        // the contig, 1204 is the offset 1000 plus R0's position 204, so it closes the designed
        // products.
        set.right[0].bindingSites = sites({twentyBaseSite(0, false, 7300), twentyBaseSite(1, false, 1204)});
        contig.offset = 1000;
    }
};

TEST(ProductExport, EachRankedPairListsItsProductsUnderTheRankOfThePairsExport) {
    TwoPairs run;
    std::ostringstream out;
    // The names are listed in the order of the sites' record numbers, so swapping them would swap
    // the records in the rows.
    writeProductExport(buildResultSections(run.set, run.contig, ProductRanking()), 1100, 4000,
                       RecordNames({"chr20", "contig"}), out);
    EXPECT_EQ(out.str(),
              "snp\trank\tleft_sequence\tright_sequence\trecord\tstart\tend\tsize\tkind\tstart_primer"
              "\tstart_mismatches\tend_primer\tend_mismatches\tdesigned\n"
              "1100\t1\tTTTTACGTACGTACGTACGT\tGGCCGGCCGGCCGGCCGGCC\tcontig\t1009\t1204\t196\tleft-right\tleft"
              "\t0\tright\t0\tyes\n"
              "1100\t2\tACGTACGTACGTACGTACGT\tGGCCGGCCGGCCGGCCGGCC\tchr20\t7001\t7300\t300\tleft-right\tleft"
              "\t1\tright\t0\t\n"
              "1100\t2\tACGTACGTACGTACGTACGT\tGGCCGGCCGGCCGGCCGGCC\tcontig\t1005\t1204\t200\tleft-right\tleft"
              "\t0\tright\t0\tyes\n");
}

TEST(ProductExport, TheRunsFileIsWrittenWithItsRecordNamesAndAFailureNamesTheSettingAndFile) {
    ScratchDir dir("product-export");
    // The second header has a further word, and the rows are expected to carry only contig, the
    // part before the space.
    writeFile(dir.file("db.fa"), ">chr20\nACGT\n>contig window\nACGT\n");
    TwoPairs pairs;
    const resultSections sections = buildResultSections(pairs.set, pairs.contig, ProductRanking());
    RunSettings run;
    run.database = dir.file("db.fa");
    run.target.snpPosition = 1100;
    std::string error;
    // The lambda bears the function's own name, so the call inside needs the leading :: to reach
    // the function and not the variable being declared. It reads run by reference, so each change
    // of a setting below takes effect at the next call.
    const auto exportProductsOfRun = [&run](const resultSections& listed, std::string& why) {
        return ::exportProductsOfRun(listed, run.exports.products, run.database, run.target.snpPosition,
                                     run.ranking.maxProductSize, why);
    };
    EXPECT_TRUE(exportProductsOfRun(sections, error)) << "no file set: nothing to do";

    run.exports.products = dir.file("products.tsv");
    ASSERT_TRUE(exportProductsOfRun(sections, error)) << error;
    const std::string written = readFile(run.exports.products);
    // The header and three products: one for the first pair, two for the second.
    EXPECT_EQ(occurrences(written, "\n"), 4);
    EXPECT_EQ(occurrences(written, "\tcontig\t"), 2) << written;
    EXPECT_EQ(occurrences(written, "\tchr20\t"), 1) << written;

    run.exports.products = dir.file("no-such-folder/products.tsv");
    EXPECT_FALSE(exportProductsOfRun(sections, error));
    // rfind from position 0 can match only at the start, so this checks that the message begins
    // with these words.
    EXPECT_EQ(error.rfind("cannot write the products export (CORE_PCR_EXPORT PRODUCTS): ", 0), 0u) << error;
    EXPECT_NE(error.find(run.exports.products), std::string::npos) << error;

    // The output path is good again, so the missing database alone makes this call fail.
    run.exports.products = dir.file("products.tsv");
    run.database = dir.file("missing.fa");
    EXPECT_FALSE(exportProductsOfRun(sections, error));
    EXPECT_NE(error.find("cannot read the record names of the database " + run.database), std::string::npos)
        << error;
    EXPECT_EQ(readFile(run.exports.products), written) << "a failed export leaves the last file as it was";
}

} // namespace
