// The products of a primer pair from both primers' binding sites: every kind, facing sites only, within
// the size limit and on one subject.
#include "core/sequence/pcr_products.h"

#include <gtest/gtest.h>

#include "support/binding_sites.h"

#include <algorithm>

namespace {

// Flattens a product list into one text such as "LR 0:101-300;", so a single comparison covers
// kind, subject, both ends and the order of the products. An empty list gives an empty text, which
// is what the refused cases expect.
std::string described(const std::vector<PredictedProduct>& products) {
    std::string text;
    for (const PredictedProduct& p : products) {
        // Any kind other than the two tested for is written as RR.
        const char* kind = p.kind == ProductKind::leftRight  ? "LR"
                           : p.kind == ProductKind::leftLeft ? "LL"
                                                             : "RR";
        text += std::string(kind) + " " + std::to_string(p.subject) + ":" + std::to_string(p.from) + "-" +
                std::to_string(p.to) + ";";
    }
    return text;
}

TEST(PcrProducts, FacingSitesOfAnyPrimerMakeAProductWithinTheSizeLimit) {
    // Each site is given by subject, strand flag and 5' position. A product runs from the 5' end
    // of a true site to that of a false site further on, both ends counted: 1-4000 is 4000 bases
    // and just fits, 1-4001 is one too many. With 20-base sites at 101 and 110, the first reaches
    // to 120 and the second back to 91, so their 3' ends have passed the other's 5' end and
    // nothing is made.
    const struct {
        const char* what;
        std::vector<BindingSite> left, right;
        std::string products;
    } cases[] = {
        {"the designed product",
         {twentyBaseSite(0, true, 101)},
         {twentyBaseSite(0, false, 300)},
         "LR 0:101-300;"},
        {"the amplicon repeated elsewhere",
         {twentyBaseSite(0, true, 101), twentyBaseSite(2, true, 7001)},
         {twentyBaseSite(0, false, 300), twentyBaseSite(2, false, 7200)},
         "LR 0:101-300;LR 2:7001-7200;"},
        {"the pair the other way round",
         {twentyBaseSite(0, false, 900)},
         {twentyBaseSite(0, true, 701)},
         "LR 0:701-900;"},
        {"a left primer on both strands nearby",
         {twentyBaseSite(0, true, 101), twentyBaseSite(0, false, 450)},
         {},
         "LL 0:101-450;"},
        {"a right primer on both strands nearby",
         {},
         {twentyBaseSite(1, true, 50), twentyBaseSite(1, false, 90)},
         "RR 1:50-90;"},
        {"exactly the largest product",
         {twentyBaseSite(0, true, 1)},
         {twentyBaseSite(0, false, 4000)},
         "LR 0:1-4000;"},
        {"one base too far apart", {twentyBaseSite(0, true, 1)}, {twentyBaseSite(0, false, 4001)}, ""},
        {"on two subjects", {twentyBaseSite(0, true, 101)}, {twentyBaseSite(1, false, 300)}, ""},
        {"back to back, facing away", {twentyBaseSite(0, false, 100)}, {twentyBaseSite(0, true, 101)}, ""},
        {"3' ends past each other's 5' ends",
         {twentyBaseSite(0, true, 101)},
         {twentyBaseSite(0, false, 110)},
         ""},
        {"all three kinds at once",
         {twentyBaseSite(0, true, 101), twentyBaseSite(0, false, 500)},
         {twentyBaseSite(0, true, 201), twentyBaseSite(0, false, 600)},
         "LL 0:101-500;LR 0:101-600;LR 0:201-500;RR 0:201-600;"},
    };
    // The comparison is of the whole text, so products must also come in the listed order; with
    // all three kinds present that is by start, then by end.
    for (const auto& c : cases)
        EXPECT_EQ(described(predictProducts(c.left, c.right, 4000)), c.products) << c.what;
}

// Sites are usually stored in place order; any other order must give the same products.
TEST(PcrProducts, SitesInAnyOrderGiveTheProductsOfSortedSites) {
    std::vector<BindingSite> left, right;
    // Subjects cycle through 0, 1, 2 and positions climb by 389 until they wrap, as from 5668 at i
    // = 12 to 1057 at i = 13, so neither subject nor position is in order.
    for (long i = 0; i < 60; ++i) {
        const long subject = (i * 7) % 3;
        const long fivePrime = 1000 + (i * 389) % 5000;
        (i % 2 == 0 ? left : right).push_back(twentyBaseSite(subject, (i / 3) % 2 == 0, fivePrime));
    }
    // Only the copies are sorted; left and right keep the order they were made in for the
    // comparisons below.
    std::vector<BindingSite> sortedLeft = left, sortedRight = right;
    sortByPlace(sortedLeft);
    sortByPlace(sortedRight);
    // Without this guard the test could end up comparing sorted input with itself. The comparison
    // needs no end for the second list, as a sorted copy has the same length.
    ASSERT_FALSE(std::equal(left.begin(), left.end(), sortedLeft.begin(), [](const auto& a, const auto& b) {
        return a.fivePrime == b.fivePrime && a.subject == b.subject;
    }));
    const std::string products = described(predictProducts(sortedLeft, sortedRight, 4000));
    // Two empty results would also be equal, so the reference must hold at least one product.
    EXPECT_FALSE(products.empty());
    EXPECT_EQ(described(predictProducts(left, right, 4000)), products);
    // One sorted side beside an unsorted one must work too, since the two lists are separate
    // arguments.
    EXPECT_EQ(described(predictProducts(sortedLeft, right, 4000)), products);
}

} // namespace
