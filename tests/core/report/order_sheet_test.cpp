// The order sheet: the best assay's oligos as ordered (tails first, the probes' dyes), or the best pair's
// two primers for a design of pairs alone, named by the SNP; the header alone when there is no best one.
#include <gtest/gtest.h>

#include <sstream>

#include "core/report/order_sheet.h"
#include "support/hand_assays.h"

namespace {

const std::string HEADER = "name\tsequence\tlength\ttm\tmodifications\tscale\tpurification\n";

Primer_data primer(int pos, const char* seq, double ss, double tm) {
    Primer_data p(pos, 4, NucleoString(seq));
    p.ss = ss;
    p.tm = tm;
    return p;
}

// Two Primer3 pairs in a window from contig position 1001 of record chrT, the second the better.
struct OrderRun {
    OrderRun() {
        contig.setHeader(">chrT test contig");
        contig.setSequence("AAAAAAAAAAAAAAGAAAAAAAAAAAAAAAAAAAAAAAAA");
        contig.offset = 1000;
        run.target.snpPosition = 1015;
        set.left = {primer(5, "TTTT", 9, 57.0), primer(3, "ACGT", 2.25, 58.04)};
        set.right = {primer(33, "CCCC", 7, 62.0), primer(30, "GGCC", 3.5, 61.26)};
        for (std::size_t i = 0; i < set.left.size(); ++i) {
            set.left[i].partner = &set.right[i];
            set.right[i].partner = &set.left[i];
        }
    }

    std::string sheet() {
        std::ostringstream out;
        writeOrderSheet(oligosToOrder(buildResultSections(set, contig, {}), set, contig, run), out);
        return out.str();
    }

    fastaLoader contig;
    primerSet set;
    RunSettings run;
};

TEST(OrderSheet, TheBestAssaysOligosTailFirstNamedBySnpTypeAndRole) {
    OrderRun order;
    order.set.assays = kaspDesign();
    EXPECT_EQ(order.sheet(),
              HEADER + "chrT_1015_KASP_allele_1\tGAAGGTGACCAAGTTCATGCTCATGACTTGCAGTCAG\t37\t61.2\t\t\t\n"
                       "chrT_1015_KASP_allele_2\tGAAGGTCGGAGTCAACGGATTCATGACTTGCAGTCAA\t37\t60.1\t\t\t\n"
                       "chrT_1015_KASP_common\tTTGGCCAAGGTTCCAA\t16\t60.5\t\t\t\n");

    order.run.assay.snpName = "rs123";
    order.set.assays = taqmanDesign();
    EXPECT_EQ(order.sheet(), HEADER +
                                 "rs123_TAQMAN_left\tACGTGACTTGCAGTCA\t16\t59.9\t\t\t\n"
                                 "rs123_TAQMAN_right\tTTGGCCAAGGTTCCAA\t16\t60.2\t\t\t\n"
                                 "rs123_TAQMAN_probe_1\tCAGTCAGTTGCATG\t14\t68.0\t5' FAM, 3' MGB-NFQ\t\t\n"
                                 "rs123_TAQMAN_probe_2\tCAGTCAATTGCATG\t14\t66.2\t5' VIC, 3' MGB-NFQ\t\t\n");

    // No assay: the best pair is no stand-in for it.
    order.set.assays = emptyCapsDesign();
    EXPECT_EQ(order.sheet(), HEADER);
}

TEST(OrderSheet, ADesignOfPairsOrdersTheBestPairTheSummaryNamesOrNothing) {
    OrderRun order;
    EXPECT_EQ(order.sheet(), HEADER + "chrT_1015_PAIR_left\tACGT\t4\t58.0\t\t\t\n"
                                      "chrT_1015_PAIR_right\tGGCC\t4\t61.3\t\t\t\n");

    order.set.combinationsChecked = true;
    order.set.brokenPairRules[placeOf(order.set.left[1], order.set.right[1])] = "product 28 > 20";
    EXPECT_NE(order.sheet().find("chrT_1015_PAIR_right\tCCCC\t"), std::string::npos)
        << "the first pair that meets Primer3's rules";

    for (const Primer_data& left : order.set.left)
        for (const Primer_data& right : order.set.right)
            order.set.brokenPairRules[placeOf(left, right)] = "pair complementarity (any)";
    EXPECT_EQ(order.sheet(), HEADER);
    order.set.left.clear();
    order.set.right.clear();
    EXPECT_EQ(order.sheet(), HEADER);
}

} // namespace
