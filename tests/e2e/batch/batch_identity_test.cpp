// quorlen-batch end to end on phage lambda: what a result is designed from (the known variants, the
// Primer3 settings read once at the batch's start, the result file's own content) decides whether a rerun
// keeps it, and a working directory whose folder name the shell would read designs as any other.
#include <gtest/gtest.h>

#include "core/system/shell_command.h"
#include "support/desk_process.h"
#include "support/result_tables.h"
#include "support/workdir.h"

namespace {

const char* const BATCH = "bin/quorlen-batch";
const char* const LAMBDA_RECORD = "gi|9626243|ref|NC_001416.1|";
const char* const VCF_HEADER = "##fileformat=VCFv4.2\n"
                               "##INFO=<ID=AF,Number=A,Type=Float,Description=\"Allele frequency\">\n"
                               "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n";

// The first pair line of pairs.tsv, cut into its fields (after snp_id and record: left_sequence is field 4,
// left_position 5).
std::vector<std::string> bestPairOf(const std::string& pairs) {
    const std::vector<std::string> lines = linesOf(pairs);
    return lines.size() < 2 ? std::vector<std::string>() : fieldsOf(lines[1]);
}

TEST(BatchIdentity, AKnownVariantAddedInsideTheBestLeftPrimerMakesTheRerunDesignThatSnpAgain) {
    TempWorkdir work;
    work.writeFile("snps.tsv", "middle\tdb/lambda.fa\t20000\n");
    work.writeFile("known.vcf", VCF_HEADER);
    work.setSetting("CORE_VARIANTS VCF", "known.vcf");
    ASSERT_EQ(work.run(std::string(BATCH) + " snps.tsv").exitStatus, 0);
    const std::vector<std::string> before = bestPairOf(work.readFile("batch/pairs.tsv"));
    ASSERT_GE(before.size(), 6u) << work.readFile("batch/pairs.tsv");

    const long inside = std::stol(before[5]) + 5;
    const char reference = work.contig().at(inside - 1);
    work.writeFile("known.vcf", std::string(VCF_HEADER) + LAMBDA_RECORD + "\t" + std::to_string(inside) +
                                    "\t.\t" + reference + "\t" + (reference == 'A' ? "C" : "A") +
                                    "\t.\tPASS\tAF=0.4\n");
    const ProgramRun rerun = work.run(std::string(BATCH) + " snps.tsv");
    ASSERT_EQ(rerun.exitStatus, 0) << rerun.err;
    EXPECT_NE(rerun.err.find("0 done before, 1 to design"), std::string::npos) << rerun.err;
    const std::vector<std::string> after = bestPairOf(work.readFile("batch/pairs.tsv"));
    ASSERT_GE(after.size(), 6u);
    EXPECT_NE(after[4], before[4]) << "the best left primer still covers the variant at " << inside;
    // What a fresh batch designs from the same files.
    ASSERT_EQ(work.run(std::string(BATCH) + " -o fresh snps.tsv").exitStatus, 0);
    EXPECT_EQ(work.readFile("batch/pairs.tsv"), work.readFile("fresh/pairs.tsv"));
    // Touched, the VCF keeps its content: nothing is designed again.
    EXPECT_NE(work.run("touch known.vcf && " + std::string(BATCH) + " snps.tsv").err.find("1 done before"),
              std::string::npos);
}

TEST(BatchIdentity, PrimerSettingsEditedDuringABatchChangeNoneOfItsSnpsAndTheNextRunDesignsThemAgain) {
    TempWorkdir work;
    work.writeFile("snps.tsv", "left\tdb/lambda.fa\t10000\nright\tdb/lambda.fa\t30000\n");
    work.wrapBindingSiteSearch(":");
    ASSERT_EQ(work.run(std::string(BATCH) + " -o before snps.tsv").exitStatus, 0);
    // The first SNP's search edits the Primer3 settings; the second SNP starts after it (-j 1).
    work.wrapBindingSiteSearch("sed -i 's/^PRIMER_NUM_RETURN=.*/PRIMER_NUM_RETURN=1/' "
                               "\"$(dirname \"$0\")/primer3.conf\"");
    ASSERT_EQ(work.run(std::string(BATCH) + " -j 1 -o during snps.tsv").exitStatus, 0);
    ASSERT_NE(work.readFile("primer3.conf").find("PRIMER_NUM_RETURN=1\n"), std::string::npos);
    EXPECT_EQ(work.readFile("during/pairs.tsv"), work.readFile("before/pairs.tsv"));
    // Edited between runs, the settings make both results stale.
    work.wrapBindingSiteSearch(":");
    const ProgramRun rerun = work.run(std::string(BATCH) + " -o during snps.tsv");
    ASSERT_EQ(rerun.exitStatus, 0) << rerun.err;
    EXPECT_NE(rerun.err.find("0 done before, 2 to design"), std::string::npos) << rerun.err;
    EXPECT_LT(linesOf(work.readFile("during/pairs.tsv")).size(),
              linesOf(work.readFile("before/pairs.tsv")).size());
    // Missing, they end the batch before any SNP is designed from other settings.
    const ProgramRun missing = work.run("rm primer3.conf && " + std::string(BATCH) + " -o missing snps.tsv");
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_NE(missing.err.find("quorlen-batch: cannot read the Primer3 settings " +
                               work.file("primer3.conf") + " (CORE_PRIMER3_CONSTRAINTS): "),
              std::string::npos)
        << missing.err;
    EXPECT_EQ(work.readFile("missing/pairs.tsv"), "");
}

TEST(BatchIdentity, ADamagedResultFileIsDesignedAgainAndTheLogSaysSo) {
    TempWorkdir work;
    work.writeFile("snps.tsv", "left\tdb/lambda.fa\t10000\nright\tdb/lambda.fa\t30000\n");
    ASSERT_EQ(work.run(std::string(BATCH) + " snps.tsv").exitStatus, 0);
    const std::string pairs = work.readFile("batch/pairs.tsv");
    // A pair's product size changed in place: the file still reads, but is not what was written.
    ASSERT_EQ(work.run("sed -i '0,/\\t190\\t/s//\\t191\\t/' batch/snps/left.result && "
                       "grep -q '\t191\t' batch/snps/left.result")
                  .exitStatus,
              0);
    const ProgramRun rerun = work.run(std::string(BATCH) + " snps.tsv");
    ASSERT_EQ(rerun.exitStatus, 0) << rerun.err;
    EXPECT_NE(rerun.err.find("quorlen-batch: the result file " + work.file("batch/snps/left.result") +
                             " is damaged (cut, or not as it was written): left is designed again"),
              std::string::npos)
        << rerun.err;
    EXPECT_NE(rerun.err.find("1 done before, 1 to design"), std::string::npos) << rerun.err;
    EXPECT_EQ(work.readFile("batch/pairs.tsv"), pairs);
}

TEST(BatchIdentity, AWorkingDirectoryWhoseNameTheShellWouldReadDesignsItsSnpsAndRunsNothingElse) {
    TempWorkdir work;
    for (const std::string name : {"x$(touch PWNED)", "My Data", "run (copy)", "o'brien"}) {
        SCOPED_TRACE(name);
        const std::string folder = shellQuote(name);
        ASSERT_EQ(work.run("mkdir " + folder + " && " +
                           shellQuote(std::string(QUORLEN_SOURCE_DIR) + "/scripts/prepare-workdir.sh") + " " +
                           folder + " " + shellQuote(QUORLEN_BIN_DIR) + " && cp quorlen.conf db/lambda.fa " +
                           folder + "/ && mv " + folder + "/lambda.fa " + folder + "/db/")
                      .exitStatus,
                  0);
        work.writeFile(name + "/snps.tsv", "left\tdb/lambda.fa\t10000\nright\tdb/lambda.fa\t30000\n");
        const ProgramRun batch = work.run("cd " + folder + " && " + BATCH + " -j 2 snps.tsv");
        EXPECT_EQ(batch.exitStatus, 0) << batch.err;
        EXPECT_NE(batch.err.find("2 designed, 0 without a pair"), std::string::npos) << batch.err;
        // One SNP alone, as a workflow engine asks for it, with BLAST's search for where primers bind.
        work.setSetting("CORE_PCR_SEARCH ENGINE", "BLAST", name + "/quorlen.conf");
        const ProgramRun only = work.run("cd " + folder + " && rm -r batch/snps && " + BATCH +
                                         " --only left snps.tsv && " + BATCH + " --gather snps.tsv");
        EXPECT_EQ(only.exitStatus, 1) << "right was not run: " << only.err;
        EXPECT_NE(only.err.find("1 designed, 0 without a pair"), std::string::npos) << only.err;
    }
    EXPECT_EQ(work.run("find . -name PWNED").out, "");
}

} // namespace
