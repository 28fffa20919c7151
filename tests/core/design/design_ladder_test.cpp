// A widening design's steps put together: a step's specific pair found, and the steps' primers pooled in the
// widest window, kept at their contig places and ranked together without mixing steps.
#include "core/design/design_ladder.h"

#include <gtest/gtest.h>

#include "support/binding_sites.h"

#include "core/report/result_sections.h"
#include "core/sequence/fasta_loader.h"

namespace {

// Builds primers by hand, with their binding sites, to test how a widening design is judged and
// merged without Primer3 or a database search. twoSteps() supplies the same two steps to both
// tests, one with a copied pair and one with a unique pair. The first test changes copies of these
// steps to reach each verdict, the second pools them and follows the result into the ranked
// report. Positions in a step are local to its window, so the window offsets must be kept in mind
// throughout.
Primer_data primer(const std::string& name, int pos, const char* seq, std::vector<BindingSite> sites,
                   int step) {
    Primer_data record(pos, 20, NucleoString(seq));
    record.name = name;
    record.ss = 10000;
    record.step = step;
    // A shared list that may be empty, which means no site was found. A null pointer means instead
    // that the sites are not known.
    record.bindingSites = std::make_shared<const std::vector<BindingSite>>(std::move(sites));
    return record;
}

// Step 1's window begins at contig position 1000: its pair (1100 to 1250) is copied on subject 1. Step 2's
// begins at 850: its pair (1050 to 1350) lies once in the database.
std::vector<StepPrimers> twoSteps() {
    StepPrimers narrow;
    // Contig place is offset plus local position: 1000 + 100 = 1100 for L0 and 1000 + 250 = 1250
    // for R0, the same places their sites on subject 0 name.
    narrow.windowOffset = 1000;
    narrow.set.left.push_back(primer("L0", 100, "AAAAACCCCCGGGGGTTTTT",
                                     {twentyBaseSite(0, true, 1100), twentyBaseSite(1, true, 500)}, 1));
    narrow.set.right.push_back(primer("R0", 250, "CCCCCAAAAATTTTTGGGGG",
                                      {twentyBaseSite(0, false, 1250), twentyBaseSite(1, false, 650)}, 1));
    narrow.set.combinationsChecked = true;
    // Keyed by the local positions and lengths of the pair, so the key has to move with the
    // primers when the steps are pooled.
    narrow.set.brokenPairRules[PairPlace{100, 20, 250, 20}] = "Tm difference 5.2 > 5.0";
    StepPrimers wide;
    wide.windowOffset = 850;
    // 850 + 200 = 1050, and 850 + 500 = 1350 for R1: a product of 301 bases with both ends
    // counted.
    wide.set.left.push_back(primer("L1", 200, "ACACACGTGTGTACACGTGT", {twentyBaseSite(0, true, 1050)}, 2));
    wide.set.right.push_back(primer("R1", 500, "TGTGTGCACACATGTGCACA", {twentyBaseSite(0, false, 1350)}, 2));
    return {narrow, wide};
}

TEST(DesignLadder, AStepIsSpecificOnlyWithAPairOfNoOffTargetProductThatMeetsThePairRules) {
    std::vector<StepPrimers> steps = twoSteps();
    EXPECT_EQ(judgeStep(steps[0].set, 4000), StepVerdict::unspecific)
        << "its pair amplifies on subject 1 too";
    EXPECT_EQ(judgeStep(steps[1].set, 4000), StepVerdict::specific);

    // Works on a copy, so that the later cases start again from the specific step.
    primerSet broken = steps[1].set;
    broken.brokenPairRules[placeOf(broken.left[0], broken.right[0])] = "product 301 > 290";
    EXPECT_EQ(judgeStep(broken, 4000), StepVerdict::unspecific)
        << "a pair that breaks a pair rule is no way out";
    primerSet unknown = steps[1].set;
    unknown.right[0].bindingSites = nullptr;
    EXPECT_EQ(judgeStep(unknown, 4000), StepVerdict::unknown) << "unknown products are not none";
    // With no primers there is no pair to judge, and the verdict is unknown rather than
    // unspecific.
    EXPECT_EQ(judgeStep(primerSet(), 4000), StepVerdict::unknown);
    primerSet capped = steps[1].set;
    capped.left[0].bindingSitesCapped = true;
    EXPECT_EQ(judgeStep(capped, 4000), StepVerdict::unspecific)
        << "a primer past the site limit has more products than counted: known, never specific";
}

TEST(DesignLadder, PooledStepsKeepTheirContigPlacesAndRankTogetherStepByStep) {
    std::vector<StepPrimers> steps = twoSteps();
    primerSet set;
    // The common offset is that of the widest window, 850. Step 1's local positions grow by 1000 -
    // 850 = 150, step 2's stay as they are.
    poolSteps(steps, 850, set);
    fastaLoader contig;
    contig.offset = 850;
    ASSERT_EQ(set.left.size(), 2u);
    ASSERT_EQ(set.right.size(), 2u);
    EXPECT_EQ(contig.local2Global(set.left[0].pos), 1100) << "step 1's primers keep their contig places";
    EXPECT_EQ(contig.local2Global(set.right[0].pos), 1250);
    EXPECT_EQ(contig.local2Global(set.left[1].pos), 1050);
    // Partners must point into the pooled set, not at the primers of the separate steps. They are
    // addresses of vector elements, so adding primers after they are set could leave them
    // dangling.
    EXPECT_EQ(set.left[0].partner, &set.right[0]);
    EXPECT_EQ(set.right[1].partner, &set.left[1]);
    EXPECT_TRUE(set.combinationsChecked);
    ASSERT_EQ(set.brokenPairRules.size(), 1u);
    // The rule's key moved with its primers: 100 + 150 = 250 and 250 + 150 = 400. Left at the old
    // positions it would no longer be found for the pair.
    EXPECT_EQ(set.brokenPairRules.begin()->first.leftPos, 250);
    EXPECT_EQ(set.brokenPairRules.begin()->first.rightPos, 400);

    ProductRanking ranking;
    ranking.on = true;
    const resultSections sections = buildResultSections(set, contig, ranking);
    // A left primer of one step with the right primer of another was checked by no step's Primer3.
    ASSERT_EQ(sections.combinations.size(), 2u);
    EXPECT_EQ(sections.combinations[0].left->step, 2) << "the specific pair of step 2 ranks first";
    EXPECT_EQ(sections.combinations[0].right->name, "R1");
    EXPECT_EQ(sections.combinationProducts[0].offTarget, 0);
    EXPECT_EQ(sections.combinations[1].left->name, "L0");
    EXPECT_EQ(sections.combinations[1].brokenRule, "Tm difference 5.2 > 5.0");
    // The one off-target product is the copy on subject 1, between 500 and 650.
    EXPECT_EQ(sections.combinationProducts[1].offTarget, 1);
}

} // namespace
