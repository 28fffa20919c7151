// The Snakemake workflow run for real on phage lambda (Debian's snakemake, real quorlen-batch jobs): its
// combined and summary tables are those of one quorlen-batch run over the same SNPs.
#include <gtest/gtest.h>

#include <vector>

#include "core/pipeline/shell_command.h"
#include "core/text/text_utils.h"
#include "support/desk_process.h"
#include "support/workdir.h"

namespace {

TEST(SnakemakeWorkflow, GathersWhatQuorlenBatchWrites) {
    TempWorkdir work;
    // Three SNPs well inside lambda, and one line past its end that only the summary reports.
    work.writeFile("snps.tsv", "north\tdb/lambda.fa\t20000\n"
                               "east\tdb/lambda.fa\t30000\n"
                               "west\tdb/lambda.fa\t10000\n"
                               "beyond\tdb/lambda.fa\t90000\n");

    const std::string snakefile = std::string(QUORLEN_SOURCE_DIR) + "/workflow/Snakefile";
    ProgramRun flow = work.run("snakemake -s " + shellQuote(snakefile) +
                               " --cores 2 --config snps=snps.tsv out=flow quorlen_batch=bin/quorlen-batch");
    ASSERT_EQ(flow.exitStatus, 0) << flow.err;
    for (const char* stem : {"north", "east", "west"})
        EXPECT_FALSE(work.readFile(std::string("flow/snps/") + stem + ".result").empty()) << stem;

    // Its status is 1 for the bad line; the tables say the rest.
    ProgramRun direct = work.run("bin/quorlen-batch -j 2 -o direct snps.tsv");
    ASSERT_FALSE(work.readFile("direct/summary.tsv").empty()) << direct.err;

    const std::string pairs = work.readFile("flow/pairs.tsv");
    const std::string summary = work.readFile("flow/summary.tsv");
    EXPECT_EQ(pairs, work.readFile("direct/pairs.tsv"));
    EXPECT_EQ(summary, work.readFile("direct/summary.tsv"));

    const std::vector<std::string> summaryLines = linesOf(summary);
    ASSERT_EQ(summaryLines.size(), 5u) << summary;
    EXPECT_EQ(summaryLines[0], "line\tsnp_id\tcontig\tposition\tstatus\treason");
    EXPECT_TRUE(startsWith(summaryLines[4], "4\tbeyond\t")) << summaryLines[4];
    EXPECT_NE(summaryLines[4].find("\tbad line\tposition 90000 "), std::string::npos) << summaryLines[4];

    const std::vector<std::string> pairLines = linesOf(pairs);
    ASSERT_FALSE(pairLines.empty());
    EXPECT_TRUE(startsWith(pairLines[0], "snp_id\tsnp\trank\t")) << pairLines[0];
    const std::vector<std::string> designed = {"1\tnorth\t", "2\teast\t", "3\twest\t"};
    for (std::size_t i = 0; i < designed.size(); ++i) {
        EXPECT_TRUE(startsWith(summaryLines[i + 1], designed[i])) << summaryLines[i + 1];
        EXPECT_NE(summaryLines[i + 1].find("\tdesigned\t"), std::string::npos) << summaryLines[i + 1];
        const std::string id = designed[i].substr(2);
        std::size_t rows = 0;
        for (const std::string& line : pairLines)
            rows += startsWith(line, id);
        EXPECT_GT(rows, 0u) << "no pairs for " << id;
    }
}

} // namespace
