// A pair's predicted products: the designed one told apart, and, end to end on a made-up database, a
// repeated amplicon and a primer on both strands nearby counted as off-target products.
#include "core/design/pair_products.h"

#include <gtest/gtest.h>

#include "support/binding_sites.h"
#include <unistd.h>

#include <climits>

#include "core/config/setting_keys.h"
#include "core/config/setting_loader.h"
#include "core/design/pipeline_driver.h"
#include "support/workdir.h"

namespace {

// A left primer at 101 and a right primer whose 5' end is at 300: a 200-base designed product.
Primer_data primer(int pos, std::vector<BindingSite> sites) {
    Primer_data record(pos, 20, NucleoString("ACGTACGTACGTACGTACGT"));
    record.bindingSites = std::make_shared<const std::vector<BindingSite>>(std::move(sites));
    return record;
}

TEST(PairProducts, TheDesignedProductIsOneExactLeftRightProductOfItsSize) {
    const struct {
        const char* what;
        std::vector<BindingSite> left, right;
        int products, offTarget;
    } cases[] = {
        {"the designed product alone", {twentyBaseSite(0, true, 101)}, {twentyBaseSite(0, false, 300)}, 1, 0},
        {"an exact copy of the amplicon elsewhere",
         {twentyBaseSite(0, true, 101), twentyBaseSite(5, true, 11)},
         {twentyBaseSite(0, false, 300), twentyBaseSite(5, false, 210)},
         2,
         1},
        {"a product of the designed size with a mismatch is not the designed one",
         {twentyBaseSite(0, true, 101, 1)},
         {twentyBaseSite(0, false, 300)},
         1,
         1},
        {"a product of another size", {twentyBaseSite(0, true, 101)}, {twentyBaseSite(0, false, 350)}, 1, 1},
        {"no product at all (the contig is not in the database)", {twentyBaseSite(0, true, 101)}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        const PairProducts counted = productsOfPair(primer(101, c.left), primer(300, c.right), 4000);
        EXPECT_TRUE(counted.known) << c.what;
        EXPECT_EQ(counted.products, c.products) << c.what;
        EXPECT_EQ(counted.offTarget, c.offTarget) << c.what;
    }
    Primer_data unknown(300, 20, NucleoString("ACGTACGTACGTACGTACGT"));
    EXPECT_FALSE(productsOfPair(primer(101, {twentyBaseSite(0, true, 101)}), unknown, 4000).known);
}

// A primer past the site limit keeps only its first sites: whatever they make, its pairs are not specific,
// rank after every pair counted in full and before those unknown, and say so.
TEST(PairProducts, APrimerPastTheSiteLimitMakesItsPairsUnspecificWhateverItsKeptSitesMake) {
    const Primer_data left = primer(101, {twentyBaseSite(0, true, 101)});
    Primer_data right = primer(300, {twentyBaseSite(0, false, 300)});
    const PairProducts counted = productsOfPair(left, right, 4000);
    right.bindingSitesCapped = true;
    const PairProducts capped = productsOfPair(left, right, 4000);
    EXPECT_TRUE(specific(counted));
    EXPECT_FALSE(specific(capped));
    EXPECT_EQ(capped.offTarget, 0) << "the kept sites alone make no product off target";
    EXPECT_EQ(offTargetText(capped), "many");
    EXPECT_EQ(bindingSitesText(right), ">1");
    EXPECT_EQ(bindingSitesText(left), "1");
    const PairProducts unknown;
    PairProducts many;
    many.known = true;
    many.offTarget = 100000;
    EXPECT_LT(offTargetRank(many), offTargetRank(capped));
    EXPECT_LT(offTargetRank(capped), offTargetRank(unknown));
}

class PairProductsRun : public ::testing::Test {
protected:
    void SetUp() override {
        char here[PATH_MAX];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        previousDir = here;
        work.setSetting(settingKey::SNP_CONTIG_PATH, "db/lambda.fa");
    }
    void TearDown() override {
        cio.loadFile("/nonexistent", false); // later tests begin with no settings
        ASSERT_EQ(chdir(previousDir.c_str()), 0);
    }

    // Runs a design against the database file of that name in the database folder.
    PairProducts firstPairProducts(const std::string& database) {
        work.setSetting(settingKey::BLAST_CONTIG_FILENAME, database);
        EXPECT_EQ(chdir(work.path().c_str()), 0);
        cio.loadFile("quorlen.conf", false);
        const RunOutcome outcome = perform_real_stuff(set, nullptr);
        EXPECT_TRUE(outcome.ok()) << outcome.failure;
        if (set.left.empty())
            return {};
        return productsOfPair(set.left[0], *set.left[0].partner, DEFAULT_MAX_PRODUCT_SIZE);
    }

    TempWorkdir work;
    primerSet set;
    std::string previousDir;
};

TEST_F(PairProductsRun, ARepeatedAmpliconAndAPrimerOnBothStrandsAreOffTargetProducts) {
    const PairProducts alone = firstPairProducts("lambda.fa");
    ASSERT_TRUE(alone.known);
    ASSERT_FALSE(set.left.empty());
    EXPECT_EQ(alone.offTarget, 0) << alone.products << " products";
    const std::string left = set.left[0].seq.toString(), right = set.left[0].partner->seq.toString();
    // The designed amplicon, read from the contig by the two primers' positions.
    const std::string contig = work.contig();
    const std::size_t from = contig.find(left);
    ASSERT_NE(from, std::string::npos);
    const std::string amplicon = contig.substr(from, set.left[0].partner->pos - set.left[0].pos + 1);
    ASSERT_EQ(amplicon.substr(amplicon.size() - right.size()), reverseComplement(right));

    const std::string flank(300, 'T');
    work.writeFile("db/copies.fa", ">lambda\n" + contig + "\n>amplicon copy\n" + flank + amplicon + flank +
                                       "\n>left primer on both strands\n" + flank + left +
                                       contig.substr(5000, 200) + reverseComplement(left) + flank + "\n");
    const PairProducts copies = firstPairProducts("copies.fa");
    ASSERT_TRUE(copies.known);
    EXPECT_EQ(set.left[0].seq.toString(), left) << "Primer3 chose another pair";
    EXPECT_EQ(copies.products, 3);
    EXPECT_EQ(copies.offTarget, 2);
}

} // namespace
