// The BED file of the best pairs: a track line, then each pair's product (its primers as the blocks,
// coloured by what else it amplifies) and its two primers, best first, only pairs that meet Primer3's pair
// rules and at most BED_PAIRS of them.
#include "core/report/bed_export.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::shared_ptr<const std::vector<BindingSite>> sites(std::vector<BindingSite> list) {
    return std::make_shared<const std::vector<BindingSite>>(std::move(list));
}

BindingSite site(bool extendsUp, long fivePrime) {
    BindingSite found;
    found.extendsUp = extendsUp;
    found.fivePrime = fivePrime;
    found.threePrime = extendsUp ? fivePrime + 3 : fivePrime - 3;
    return found;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Four left and four right 4-base primers in a window at contig offset 1000, scored so that left i with right
// j ranks by i + 10 j: 16 combinations, of which left 0 with right 1 breaks a pair rule.
TEST(BedExport, TheBestPairsWithTheirPrimersAsBlocksBestFirst) {
    fastaLoader contig;
    contig.setHeader(">chrT test contig");
    contig.setSequence(std::string(100, 'A'));
    contig.offset = 1000;
    primerSet set;
    for (int i = 0; i < 4; ++i) {
        set.left.emplace_back(3 + 2 * i, 4, NucleoString("ACGT"));
        set.right.emplace_back(80 + 2 * i, 4, NucleoString("GGCC"));
        set.left.back().ss = i;
        set.right.back().ss = 10 * i;
    }
    for (int i = 0; i < 4; ++i) {
        set.left[i].partner = &set.right[i];
        set.right[i].partner = &set.left[i];
    }
    set.combinationsChecked = true;
    set.brokenPairRules[placeOf(set.left[0], set.right[1])] = "product 300 > 290";
    // Left 0 with right 0 makes its designed product alone; left 1 one more, from its second site.
    set.left[0].bindingSites = sites({site(true, 1003)});
    set.right[0].bindingSites = sites({site(false, 1080)});
    set.left[1].bindingSites = sites({site(true, 1005), site(true, 1010)});
    RunSettings run;
    run.target.snpPosition = 1040;
    run.assay.snpName = "rs1";

    std::ostringstream out;
    writeBedExport(buildResultSections(set, contig, {}), contig, run, out);
    const std::vector<std::string> lines = linesOf(out.str());
    ASSERT_EQ(lines.size(), 1 + 3 * BED_PAIRS) << out.str();
    EXPECT_EQ(lines[0], "track name=\"rs1 pairs\" description=\"Quorlen: the best primer pairs for SNP "
                        "chrT:1040, best first\" itemRgb=\"On\"");
    const std::vector<std::string> first = {
        "chrT\t1002\t1080\trs1_pair1\t1000\t+\t1002\t1080\t0,120,0\t2\t4,4\t0,74",
        "chrT\t1002\t1006\trs1_pair1_left\t1000\t+\t1002\t1006\t0,70,170\t1\t4\t0",
        "chrT\t1076\t1080\trs1_pair1_right\t1000\t-\t1076\t1080\t0,70,170\t1\t4\t0",
        "chrT\t1004\t1080\trs1_pair2\t900\t+\t1004\t1080\t190,0,0\t2\t4,4\t0,72",
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 5), first);
    // Where the sites are unknown, so are the other products; the broken pair (fifth by score) is left out,
    // so left 1 with right 1 follows left 3 with right 0.
    EXPECT_EQ(lines[10], "chrT\t1008\t1080\trs1_pair4\t700\t+\t1008\t1080\t100,100,100\t2\t4,4\t0,68");
    EXPECT_EQ(lines[13], "chrT\t1004\t1082\trs1_pair5\t600\t+\t1004\t1082\t100,100,100\t2\t4,4\t0,74");
    EXPECT_EQ(lines.back(), "chrT\t1080\t1084\trs1_pair10_right\t100\t-\t1080\t1084\t0,70,170\t1\t4\t0");

    // Every pair broken: a track with nothing in it.
    for (Primer_data& left : set.left)
        for (Primer_data& right : set.right)
            set.brokenPairRules[placeOf(left, right)] = "Tm difference 6.0 > 5.0";
    std::ostringstream none;
    writeBedExport(buildResultSections(set, contig, {}), contig, run, none);
    EXPECT_EQ(linesOf(none.str()), std::vector<std::string>{lines[0]});
}

} // namespace
