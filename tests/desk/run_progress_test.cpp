// How far a run has come as a whole: design steps, stages, the assays' stages after the pairs', and the end.
#include "desk/run_progress.h"

#include <gtest/gtest.h>

namespace {

TEST(RunProgress, StepsAndStagesShareTheBarWhichNeverGoesBackNorFillsBeforeTheEnd) {
    runProgress run;
    run.start();
    EXPECT_DOUBLE_EQ(run.done(), 0);
    // A ladder of two steps, each with three stages: the first step takes the first half of the 95%.
    EXPECT_FALSE(
        run.heard("design step 1 of 2: window ±150, products and pairs as the Primer3 settings say"));
    EXPECT_FALSE(run.heard("stage 1 of 3: searching where the 40 primers bind"));
    run.moved(1, 2);
    EXPECT_DOUBLE_EQ(run.done(), 0.95 / 2 / 6);
    EXPECT_TRUE(run.heard("stage 2 of 3: searching all 40 primers at once with BLAST"));
    EXPECT_DOUBLE_EQ(run.done(), 0.95 / 2 / 3);
    EXPECT_TRUE(run.heard("stage 3 of 3: searching and scoring the primers of 20 pairs"));
    run.moved(20, 20);
    EXPECT_DOUBLE_EQ(run.done(), 0.95 / 2);
    // The second step's stages run through the second half, to the design's share and no further.
    run.heard("design step 2 of 2: window ±300, products 90-600, 40 pairs");
    EXPECT_FALSE(run.heard("stage 1 of 1: searching and scoring the primers of 40 pairs"));
    run.moved(20, 40);
    EXPECT_DOUBLE_EQ(run.done(), 0.95 * 3 / 4);
    run.moved(10, 40);
    EXPECT_DOUBLE_EQ(run.done(), 0.95 * 3 / 4) << "the bar went back";
    run.moved(41, 40);
    EXPECT_DOUBLE_EQ(run.done(), 0.95);
    // Messages that announce nothing, or not in the core's form, leave it.
    for (const char* other : {"primer3ing....", "stage 2 of 1: x", "stage of 3: x", "design step 0 of 2: x"})
        EXPECT_FALSE(run.heard(other)) << other;
    run.finish();
    EXPECT_DOUBLE_EQ(run.done(), 1);
}

TEST(RunProgress, WithAssaysThePairsTakeTheFirstPartAndTheAssaysStagesTheRestHoweverFewStepsRan) {
    runProgress run;
    run.start(true);
    // A ladder of three steps that stops at the first: the assays' series starts where the pairs' part ends.
    run.heard("design step 1 of 3: window ±150, products and pairs as the Primer3 settings say");
    run.heard("stage 1 of 1: searching and scoring the primers of 20 pairs");
    run.moved(20, 20);
    EXPECT_DOUBLE_EQ(run.done(), 0.95 * 0.6 / 3);
    run.heard("stage 1 of 2: searching where the 6 primers bind");
    EXPECT_DOUBLE_EQ(run.done(), 0.95 * 0.6);
    run.heard("stage 2 of 2: searching and scoring the oligos of 2 assays");
    run.moved(1, 2);
    EXPECT_DOUBLE_EQ(run.done(), 0.95 * 0.6 + 0.95 * 0.4 * 3 / 4);
    run.moved(2, 2);
    EXPECT_DOUBLE_EQ(run.done(), 0.95);
    // A new run starts from nothing.
    run.start();
    EXPECT_DOUBLE_EQ(run.done(), 0);
    run.moved(1, 4);
    EXPECT_DOUBLE_EQ(run.done(), 0.95 / 4) << "a count outside any stage is the run's one stage";
}

} // namespace
