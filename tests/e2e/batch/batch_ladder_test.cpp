// quorlen-batch with a widening design: a SNP whose widest step has no specific pair is a finished result
// of its own status, gathered and never designed again on resume.
#include <gtest/gtest.h>

#include "support/copied_stretch.h"
#include "support/desk_process.h"
#include "support/workdir.h"

namespace {

const char* const BATCH = "bin/quorlen-batch";

TEST(BatchLadder, ASnpWithoutASpecificPairInTheWidestStepHasItsOwnStatusAndReason) {
    TempWorkdir work;
    copyStretchAroundTheSnp(work, 460);
    work.setSetting("CORE_BLAST_CONTIG FILENAME", "copies.fa");
    work.writeFile("snps.tsv",
                   "id\tcontig\tposition\nrepeat\tdb/lambda.fa\t20000\nunique\tdb/lambda.fa\t10000\n");
    const ProgramRun run = work.run(std::string(BATCH) + " -j 1 snps.tsv");
    EXPECT_EQ(run.exitStatus, 0) << "a SNP without a specific pair is a result\n" << run.err;
    EXPECT_NE(run.err.find("1 designed, 0 without a pair, 1 without a specific pair, 0 failed"),
              std::string::npos)
        << run.err;
    const std::vector<std::string> summary = linesOf(work.readFile("batch/summary.tsv"));
    ASSERT_EQ(summary.size(), 3u);
    EXPECT_EQ(
        summary[1].rfind("2\trepeat\tdb/lambda.fa\t20000\tno specific pair\tno specific pair within the "
                         "widest design step (window ±450, products 90-900): the best pair makes ",
                         0),
        0u)
        << summary[1];
    EXPECT_NE(summary[1].find("its primers bind at 4 and 4 database sites"), std::string::npos) << summary[1];
    EXPECT_EQ(summary[2].rfind("3\tunique\tdb/lambda.fa\t10000\tdesigned\t", 0), 0u) << summary[2];

    // Its pairs are listed all the same, each with its step; the unique SNP needed one.
    const std::vector<std::string> pairs = linesOf(work.readFile("batch/pairs.tsv"));
    ASSERT_FALSE(pairs.empty());
    EXPECT_NE(pairs.front().find("\tprimer3_pair_rules\tdesign_step"), std::string::npos) << pairs.front();
    bool repeatAtStep3 = false;
    int unique = 0;
    for (const std::string& line : pairs) {
        const std::string step = line.substr(line.rfind('\t') + 1);
        repeatAtStep3 = repeatAtStep3 || (line.rfind("repeat\t", 0) == 0 && step == "3");
        if (line.rfind("unique\t", 0) == 0) {
            ++unique;
            EXPECT_EQ(step, "1") << line;
        }
    }
    EXPECT_TRUE(repeatAtStep3);
    EXPECT_GT(unique, 0);

    // Finished: a rerun designs nothing, and the gathered tables are the same.
    const ProgramRun again = work.run(std::string(BATCH) + " -j 1 snps.tsv");
    EXPECT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_EQ(occurrences(again.err, "designing "), 0) << again.err;
    const ProgramRun gathered = work.run(std::string(BATCH) + " --gather snps.tsv");
    EXPECT_EQ(gathered.exitStatus, 0) << gathered.err;
    EXPECT_EQ(linesOf(work.readFile("batch/summary.tsv")), summary);
}

} // namespace
