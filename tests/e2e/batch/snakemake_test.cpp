// The Snakemake workflow run for real on phage lambda (Debian's snakemake, real quorlen-batch jobs): its
// combined and summary tables are those of one quorlen-batch run over the same SNPs, and a SNP whose
// design failed fails the workflow and is designed again on its next call. An installation runs it too.
#include <gtest/gtest.h>

#include <vector>

#include "core/system/shell_command.h"
#include "core/text/text_utils.h"
#include "support/desk_process.h"
#include "support/scratch.h"
#include "support/workdir.h"

namespace {

std::string snakemake(const std::string& out) {
    return "snakemake -s " + shellQuote(std::string(QUORLEN_SOURCE_DIR) + "/workflow/Snakefile") +
           " --cores 2 --config snps=snps.tsv out=" + out + " quorlen_batch=bin/quorlen-batch";
}

TEST(SnakemakeWorkflow, TheGenomeIsTheDatabaseOfEveryJobAndOfTheSiteIndex) {
    TempWorkdir work;
    work.writeFile("db/genome.fa", ">20 lambda\n" + work.contig() + "\n");
    // The settings' database is not there: every job searches the genome, indexed by the workflow's job.
    work.setSetting("CORE_BLAST_CONTIG FILENAME", "hg19.fa");
    work.writeFile("snps.tsv", "north\tchr20\t20000\n");
    const ProgramRun flow = work.run(snakemake("flow") + " genome=db/genome.fa");
    EXPECT_EQ(flow.exitStatus, 0) << flow.err;
    EXPECT_NE(flow.err.find("the index of '" + work.file("db/genome.fa") + "' is ready"), std::string::npos)
        << flow.err;
    EXPECT_NE(work.readFile("flow/summary.tsv").find("\tnorth\tchr20\t20000\tdesigned\t"), std::string::npos)
        << work.readFile("flow/summary.tsv");
}

TEST(SnakemakeWorkflow, GathersWhatQuorlenBatchWrites) {
    TempWorkdir work;
    // Three SNPs well inside lambda, and one line past its end that only the summary reports.
    work.writeFile("snps.tsv", "north\tdb/lambda.fa\t20000\n"
                               "east\tdb/lambda.fa\t30000\n"
                               "west\tdb/lambda.fa\t10000\n"
                               "beyond\tdb/lambda.fa\t90000\n");

    // The bad line fails the workflow, as it fails quorlen-batch, but the tables stay to say why.
    ProgramRun flow = work.run(snakemake("flow"));
    EXPECT_EQ(flow.exitStatus, 1) << flow.err;
    // The site index is built by one job before the SNPs' jobs, which find it ready.
    EXPECT_NE(flow.err.find("rule site_index:"), std::string::npos) << flow.err;
    EXPECT_EQ(occurrences(flow.err, "building the index of where primers bind"), 1) << flow.err;
    for (const char* stem : {"north", "east", "west"})
        EXPECT_FALSE(work.readFile(std::string("flow/snps/") + stem + ".result").empty()) << stem;

    ProgramRun direct = work.run("bin/quorlen-batch -j 2 -o direct snps.tsv");
    EXPECT_EQ(direct.exitStatus, 1) << direct.err;
    ASSERT_FALSE(work.readFile("direct/summary.tsv").empty()) << direct.err;

    const std::string pairs = work.readFile("flow/pairs.tsv");
    const std::string summary = work.readFile("flow/summary.tsv");
    EXPECT_EQ(pairs, work.readFile("direct/pairs.tsv"));
    EXPECT_EQ(summary, work.readFile("direct/summary.tsv"));

    const std::vector<std::string> summaryLines = linesOf(summary);
    ASSERT_EQ(summaryLines.size(), 5u) << summary;
    EXPECT_EQ(summaryLines[0], "line\tsnp_id\tcontig\tposition\tstatus\treason\twarnings");
    EXPECT_TRUE(startsWith(summaryLines[4], "4\tbeyond\t")) << summaryLines[4];
    EXPECT_NE(summaryLines[4].find("\tbad line\tposition 90000 "), std::string::npos) << summaryLines[4];
    EXPECT_NE(flow.err.find("quorlen-batch: bad line 4 (beyond): position 90000 "), std::string::npos)
        << flow.err;

    const std::vector<std::string> pairLines = linesOf(pairs);
    ASSERT_FALSE(pairLines.empty());
    EXPECT_TRUE(startsWith(pairLines[0], "snp_id\trecord\tsnp\trank\t")) << pairLines[0];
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

TEST(SnakemakeWorkflow, ASnpWhoseDesignFailedFailsItsJobAndIsDesignedOnTheNextCall) {
    TempWorkdir work;
    work.writeFile("snps.tsv", "north\tdb/lambda.fa\t20000\n"
                               "east\tdb/lambda.fa\t30000\n");
    // Each SNP runs in a folder named after it: only east's BLAST command fails.
    work.wrapBindingSiteSearch("case \"$PWD\" in */east) exit 3 ;; esac");
    const ProgramRun failed = work.run(snakemake("flow"));
    EXPECT_EQ(failed.exitStatus, 1) << failed.err;
    EXPECT_NE(failed.err.find("Error in rule design_snp"), std::string::npos) << failed.err;
    EXPECT_NE(failed.err.find("no site index to build"), std::string::npos) << "BLAST's search needs none";
    EXPECT_NE(failed.err.find("east: failed: the search for where the primers bind failed: "),
              std::string::npos)
        << failed.err;
    EXPECT_NE(failed.err.find("failed with exit status 3"), std::string::npos) << failed.err;
    EXPECT_FALSE(work.readFile("flow/snps/north.result").empty());
    EXPECT_TRUE(work.readFile("flow/snps/east.result").empty()) << "a failed job leaves no result";
    EXPECT_TRUE(work.readFile("flow/summary.tsv").empty()) << "gathered before every SNP was tried";

    // Gathered by hand, the SNP without a result fails the gather too.
    const ProgramRun gathered = work.run("bin/quorlen-batch --gather -o flow snps.tsv");
    EXPECT_EQ(gathered.exitStatus, 1) << gathered.err;
    EXPECT_NE(
        gathered.err.find(
            "1 designed, 0 without a pair, 0 without a specific pair, 0 failed, 0 bad lines, 1 not run"),
        std::string::npos)
        << gathered.err;

    // The gather of the retried call checks the pool too.
    work.wrapBindingSiteSearch(":");
    const ProgramRun retried = work.run(snakemake("flow") + " multiplex=yes");
    EXPECT_EQ(retried.exitStatus, 0) << retried.err;
    EXPECT_NE(retried.err.find("quorlen-batch: multiplex: 2 assays pooled, "), std::string::npos)
        << retried.err;
    EXPECT_EQ(linesOf(work.readFile("flow/multiplex.tsv")).at(0),
              "assay\tpartner_assay\tprimer\tpartner_primer\tdelta_g\tproduct_size");
    EXPECT_EQ(occurrences(retried.err, "quorlen-batch: designing "), 1) << "north was done:\n" << retried.err;
    const std::vector<std::string> summary = linesOf(work.readFile("flow/summary.tsv"));
    ASSERT_EQ(summary.size(), 3u);
    EXPECT_TRUE(endsWith(summary[0], "\treason\tmultiplex_pair\twarnings")) << summary[0];
    for (std::size_t i = 1; i < summary.size(); ++i)
        EXPECT_NE(summary[i].find("\tdesigned\t"), std::string::npos) << summary[i];
}

TEST(SnakemakeWorkflow, ASnpWhoseInputsChangedIsDesignedAgainOnTheNextCall) {
    TempWorkdir work;
    work.writeFile("snps.tsv", "north\tdb/lambda.fa\t20000\n"
                               "east\tdb/lambda.fa\t30000\n");
    ASSERT_EQ(work.run(snakemake("flow")).exitStatus, 0);
    EXPECT_EQ(occurrences(work.run(snakemake("flow")).err, "quorlen-batch: designing "), 0);
    // Another Primer3 setting: each SNP's identity changes, and with it its job's parameter.
    work.setSetting("PRIMER_NUM_RETURN", "3", "primer3.conf");
    const ProgramRun changed = work.run(snakemake("flow"));
    EXPECT_EQ(changed.exitStatus, 0) << changed.err;
    EXPECT_EQ(occurrences(changed.err, "quorlen-batch: designing "), 2) << changed.err;
    ASSERT_EQ(work.run("bin/quorlen-batch -o direct snps.tsv").exitStatus, 0);
    EXPECT_EQ(work.readFile("flow/pairs.tsv"), work.readFile("direct/pairs.tsv"));
}

TEST(SnakemakeWorkflow, AnInstallationRunsItsOwnWorkflowWithItsOwnBatchProgram) {
    ScratchDir scratch("batch-install");
    const std::string installed = scratch.file("install");
    installInto(installed);
    for (const char* file : {"workflow/Snakefile", "workflow/profiles/slurm/config.yaml"})
        EXPECT_FALSE(readFile(installed + "/" + file).empty()) << file;
    unpackLambda(installed + "/db/lambda.fa");
    setKey(installed + "/quorlen.conf", "CORE_BLAST_CONTIG FILENAME", "lambda.fa");
    writeFile(installed + "/snps.tsv", "north\tdb/lambda.fa\t20000\n");
    // The workflow's default program is the installation's bin/quorlen-batch.
    const CommandResult flow = runShellCommand("cd " + shellQuote(installed) +
                                                   " && snakemake -s workflow/Snakefile --cores 1 --config "
                                                   "snps=snps.tsv > flow.log 2>&1",
                                               "snakemake");
    ASSERT_TRUE(flow.ok()) << readFile(installed + "/flow.log");
    const std::vector<std::string> summary = linesOf(readFile(installed + "/batch/summary.tsv"));
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_NE(summary[1].find("\tdesigned\t"), std::string::npos) << summary[1];
}

} // namespace
