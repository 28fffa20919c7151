// quorlen-batch end to end on phage lambda: bad lines reported while the others go on, an interrupted
// batch resumed without designing its finished SNPs again, and batches side by side sharing no file.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/desk_process.h"
#include "support/result_tables.h"
#include "support/workdir.h"

namespace {

const char* const BATCH = "bin/quorlen-batch";

// Five SNPs and a line whose position is no number; 48450 lies too near lambda's end for a pair.
const char* const SNPS = "id\tcontig\tposition\tmargin\n"
                         "left\tdb/lambda.fa\t10000\n"
                         "middle\tdb/lambda.fa\t20000\t30\n"
                         "bad\tdb/lambda.fa\tforty\n"
                         "right\tdb/lambda.fa\t30000\n"
                         "end\tdb/lambda.fa\t48450\n";

// The summary's lines after its header, each cut into its fields.
std::vector<std::vector<std::string>> summaryOf(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : linesOf(text))
        rows.push_back(fieldsOf(line));
    if (!rows.empty())
        rows.erase(rows.begin());
    return rows;
}

TEST(BatchProgram, EverySnpIsDesignedOrExplainedAndABadLineIsReportedWithItsNumber) {
    TempWorkdir work;
    work.writeFile("snps.tsv", SNPS);
    const ProgramRun run = work.run(std::string(BATCH) + " -j 2 snps.tsv");
    EXPECT_EQ(run.exitStatus, 1) << "a bad line makes the batch end with 1\n" << run.err;
    EXPECT_EQ(occurrences(run.err, "quorlen-batch: building the index of where primers bind"), 1) << run.err;
    const auto summary = summaryOf(work.readFile("batch/summary.tsv"));
    ASSERT_EQ(summary.size(), 5u) << work.readFile("batch/summary.tsv");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"2", "designed"}, {"3", "designed"}, {"4", "bad line"}, {"5", "designed"}, {"6", "no pair"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(summary[i].size(), 7u);
        EXPECT_EQ(summary[i][0], expected[i].first);
        EXPECT_EQ(summary[i][4], expected[i].second) << summary[i][1] << ": " << summary[i][5];
    }
    EXPECT_NE(summary[2][5].find("'forty'"), std::string::npos) << summary[2][5];
    EXPECT_NE(summary[4][5].find("no right primer"), std::string::npos) << summary[4][5];

    // Every designed SNP's pairs, SNP id first, in input order; the margin of "middle" was used.
    std::vector<std::string> ids;
    for (const std::string& line : linesOf(work.readFile("batch/pairs.tsv"))) {
        const std::string id = line.substr(0, line.find('\t'));
        if (ids.empty() || ids.back() != id)
            ids.push_back(id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"snp_id", "left", "middle", "right"}));
    for (const std::string& line : linesOf(work.readFile("batch/pairs.tsv")))
        if (line.rfind("middle\t", 0) == 0) {
            const std::vector<std::string> fields = fieldsOf(line);
            ASSERT_GE(fields.size(), 8u);
            EXPECT_EQ(fields[1], "gi|9626243|ref|NC_001416.1|") << line;
            // The pair encloses 20000 with 30 bases on each side.
            EXPECT_LE(std::stol(fields[5]), 20000 - 30) << line;
            EXPECT_GE(std::stol(fields[7]), 20000 + 30) << line;
        }
    // Working directories go once their SNP has a result.
    EXPECT_EQ(work.run("ls batch/work | grep -v -e probe -e '^primer3-' | wc -l").out, "0\n");
}

TEST(BatchProgram, AVcfNamesRecordsOfAGenomeAndUnknownRecordsOrPositionsAreBadLines) {
    TempWorkdir work;
    const std::string lambda = work.contig();
    work.writeFile("db/genome.fa", ">piece some other sequence\n" + lambda.substr(40000, 3000) +
                                       "\n>lambda\n" + lambda + "\n");
    work.writeFile("panel.vcf", "##fileformat=VCFv4.2\n#CHROM\tPOS\tID\tREF\tALT\n"
                                "lambda\t20000\t.\t" +
                                    lambda.substr(19999, 1) +
                                    "\tN\n"
                                    "chrX\t100\trs10\tA\tG\n"
                                    "lambda\t60000\trs11\tA\tG\n"
                                    "piece\t1500\trs12\t" +
                                    lambda.substr(41499, 1) + "\tN\n");
    const ProgramRun run = work.run(std::string(BATCH) + " -g db/genome.fa -o vcf panel.vcf");
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    const auto summary = summaryOf(work.readFile("vcf/summary.tsv"));
    ASSERT_EQ(summary.size(), 4u) << work.readFile("vcf/summary.tsv");
    EXPECT_EQ(summary[0][1], "lambda:20000");
    EXPECT_EQ(summary[0][4], "designed") << summary[0][5];
    EXPECT_EQ(summary[1][4], "bad line");
    EXPECT_NE(summary[1][5].find("no record named 'chrX'"), std::string::npos) << summary[1][5];
    EXPECT_EQ(summary[2][4], "bad line");
    EXPECT_NE(summary[2][5].find("past the end of record 'lambda'"), std::string::npos) << summary[2][5];
    // The genome is the database too, where the piece is a copy of a stretch of lambda.
    EXPECT_EQ(summary[3][4], "no specific pair") << summary[3][5];
    EXPECT_NE(summary[3][5].find("the SNP lies in a repeat"), std::string::npos) << summary[3][5];
    EXPECT_NE(run.err.find("quorlen-batch: the genome " + work.file("db/genome.fa") +
                           " (-g) is the BLAST database too, in place of " + work.file("db/lambda.fa")),
              std::string::npos)
        << run.err;

    // The record gives the same pairs as lambda's own file, each line naming the record it lies on.
    work.writeFile("one.tsv", "lambda:20000\tdb/lambda.fa\t20000\n");
    ASSERT_EQ(work.run(std::string(BATCH) + " -g db/genome.fa -o file one.tsv").exitStatus, 0);
    const std::string inFile = "lambda:20000\tgi|9626243|ref|NC_001416.1|\t";
    std::string fromRecord;
    for (const std::string& line : linesOf(work.readFile("vcf/pairs.tsv")))
        if (line.rfind("lambda:20000\t", 0) == 0) {
            EXPECT_EQ(line.rfind("lambda:20000\tlambda\t", 0), 0u) << line;
            fromRecord += inFile + line.substr(line.find('\t', line.find('\t') + 1) + 1) + "\n";
        }
    const std::string fromFile = work.readFile("file/pairs.tsv");
    EXPECT_EQ(fromRecord, fromFile.substr(fromFile.find('\n') + 1));
}

TEST(BatchProgram, AnInterruptedBatchResumedGivesTheSameResultWithoutDesigningFinishedSnpsAgain) {
    TempWorkdir work;
    work.writeFile("snps.tsv", SNPS);
    // While "hold" exists, the BLAST searches of any SNP but the first (told apart by the folder it runs in;
    // the batch's own search, which indexes the database, runs in the top folder) wait for "released": the
    // Ctrl-C below then comes while the second SNP runs, however fast SNPs are designed.
    work.writeFile(
        "held-blast.sh",
        "#!/bin/sh\ntop=$(cd \"$(dirname \"$0\")\" && pwd)\n"
        "if [ -e \"$top/hold\" ] && [ \"$(pwd)\" != \"$top\" ]; then\n"
        "  [ -e \"$top/first\" ] || { pwd > \"$top/first.$$\" && mv \"$top/first.$$\" \"$top/first\"; }\n"
        "  i=0; while [ \"$(pwd)\" != \"$(cat \"$top/first\")\" ] && [ ! -e \"$top/released\" ] &&\n"
        "    [ $i -lt 2400 ]; do sleep 0.05; i=$((i + 1)); done\n"
        "fi\n"
        "exec \"$top/bin/quorlen-blastall\" \"$@\"\n");
    ASSERT_EQ(work.run("chmod +x held-blast.sh").exitStatus, 0);
    work.setSetting("CORE_BLAST_BIN PATH", "./held-blast.sh -F F");
    ASSERT_EQ(work.run(std::string(BATCH) + " -j 2 -o whole snps.tsv").exitStatus, 1);

    // Ctrl-C once the first SNP is done: no SNP starts after it, the running one ends.
    const ProgramRun interrupted =
        work.run("touch hold; " + std::string(BATCH) +
                 " -j 1 -o parts snps.tsv 2> first.log & batch=$!; "
                 "while ! grep -q '\\[1/' first.log; do sleep 0.05; done; "
                 "kill -INT $batch; touch released; wait $batch; echo $?; rm hold");
    EXPECT_EQ(interrupted.out, "130\n") << work.readFile("first.log");
    const std::string firstLog = work.readFile("first.log");
    const int designedFirst = occurrences(firstLog, "quorlen-batch: designing ");
    ASSERT_GE(designedFirst, 1);
    ASSERT_LT(designedFirst, 4) << firstLog;
    EXPECT_NE(work.readFile("parts/summary.tsv").find("not run"), std::string::npos);

    const ProgramRun resumed = work.run(std::string(BATCH) + " -j 1 -o parts snps.tsv");
    EXPECT_EQ(resumed.exitStatus, 1) << resumed.err;
    EXPECT_EQ(occurrences(resumed.err, "quorlen-batch: designing "), 4 - designedFirst) << resumed.err;
    EXPECT_EQ(work.readFile("parts/pairs.tsv"), work.readFile("whole/pairs.tsv"));
    EXPECT_EQ(work.readFile("parts/summary.tsv"), work.readFile("whole/summary.tsv"));

    // Once done, a rerun designs nothing; a result of an older layout (an older version's) and other
    // Primer3 settings make results stale.
    EXPECT_EQ(occurrences(work.run(std::string(BATCH) + " -o parts snps.tsv").err, "designing "), 0);
    ASSERT_EQ(
        work.run("f=$(ls parts/snps/*.result | head -1) && grep -q '^quorlen-batch result 6$' \"$f\" && "
                 "sed -i '1s/ 6$/ 5/' \"$f\"")
            .exitStatus,
        0);
    const ProgramRun older = work.run(std::string(BATCH) + " -o parts snps.tsv");
    EXPECT_EQ(occurrences(older.err, "designing "), 1);
    EXPECT_EQ(older.err.find("damaged"), std::string::npos) << older.err;
    work.setSetting("PRIMER_NUM_RETURN", "3", "primer3.conf");
    EXPECT_EQ(occurrences(work.run(std::string(BATCH) + " -o parts snps.tsv").err, "designing "), 4);
}

TEST(BatchProgram, ASnpWhoseBindingSiteSearchCrashesFailsAloneOrInABatchAndIsDesignedOnTheNextRun) {
    TempWorkdir work;
    work.writeFile("snps.tsv", "left\tdb/lambda.fa\t10000\n");
    work.wrapBindingSiteSearch("kill -9 $$");
    const ProgramRun crashed = work.run(std::string(BATCH) + " snps.tsv");
    EXPECT_EQ(crashed.exitStatus, 1) << crashed.err;
    auto summary = summaryOf(work.readFile("batch/summary.tsv"));
    ASSERT_EQ(summary.size(), 1u) << work.readFile("batch/summary.tsv");
    ASSERT_EQ(summary[0].size(), 7u);
    EXPECT_EQ(summary[0][4], "failed");
    const std::string& reason = summary[0][5];
    EXPECT_EQ(reason.rfind(
                  "the search for where the primers bind failed: BLAST (" + work.file("blast-wrapper.sh"), 0),
              0u)
        << reason;
    EXPECT_NE(reason.find(" -W 7 -e 100 -z 50000000) was killed by signal 9"), std::string::npos) << reason;

    // One SNP at a time, for a workflow engine: the job fails, its result says why, and gathering fails.
    const ProgramRun only = work.run(std::string(BATCH) + " --only left snps.tsv");
    EXPECT_EQ(only.exitStatus, 1) << only.err;
    EXPECT_NE(work.readFile("batch/snps/left.result").find("status\tfailed\n"), std::string::npos);
    const ProgramRun gathered = work.run(std::string(BATCH) + " --gather snps.tsv");
    EXPECT_EQ(gathered.exitStatus, 1) << gathered.err;
    EXPECT_NE(gathered.err.find("0 designed, 0 without a pair, 0 without a specific pair, 1 failed"),
              std::string::npos)
        << gathered.err;

    work.wrapBindingSiteSearch(":");
    const ProgramRun again = work.run(std::string(BATCH) + " snps.tsv");
    EXPECT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_NE(again.err.find("0 done before, 1 to design"), std::string::npos) << again.err;
    summary = summaryOf(work.readFile("batch/summary.tsv"));
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0][4], "designed") << summary[0][5];
}

TEST(BatchProgram, HelpPrintsTheUsageAndSucceeds) {
    TempWorkdir work;
    for (const char* option : {" --help", " -h", " -j 0 --help"}) {
        const ProgramRun help = work.run(BATCH + std::string(option));
        EXPECT_EQ(help.exitStatus, 0) << option << ": " << help.err;
        EXPECT_EQ(help.out.rfind("usage: quorlen-batch [-j N]", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("quorlen-batch --only STEM"), std::string::npos) << help.out;
        EXPECT_EQ(help.err, "") << option;
    }
}

TEST(BatchProgram, IndexBuildsTheSiteIndexOfTheDatabaseOnceAheadOfTheRuns) {
    TempWorkdir work;
    const std::string database = work.file("db/lambda.fa");
    const ProgramRun built = work.run(std::string(BATCH) + " --index");
    ASSERT_EQ(built.exitStatus, 0) << built.err;
    EXPECT_NE(
        built.err.find("quorlen-batch: building the index of where primers bind for '" + database + "'"),
        std::string::npos)
        << built.err;
    EXPECT_NE(built.err.find("the index of '" + database + "' is ready (1 chunk)"), std::string::npos);
    const ProgramRun again = work.run(std::string(BATCH) + " --index");
    ASSERT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_EQ(again.err.find("building"), std::string::npos) << again.err;
    // A run then finds it ready.
    const ProgramRun run = work.run("bin/quorlen-cli");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out.find("building the index"), std::string::npos) << run.out;

    work.setSetting("CORE_BLAST_CONTIG FILENAME", "missing.fa");
    const ProgramRun missing = work.run(std::string(BATCH) + " --index");
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_NE(missing.err.find("'" + work.file("db/missing.fa") + "'"), std::string::npos) << missing.err;
}

TEST(BatchProgram, IndexBuildsSideBySideBuildTheIndexOnce) {
    TempWorkdir work;
    // Three million bases take a second or so to index: the three start before the first is done.
    unpackChromosome20Start(work.file("db/start.fa"), 3000000);
    work.setSetting("CORE_BLAST_CONTIG FILENAME", "start.fa");
    const ProgramRun run = work.run("for i in 1 2 3; do (" + std::string(BATCH) +
                                    " --index; echo \"status $?\" >&2) 2> index-$i.err & done; wait");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    int building = 0;
    for (const char* i : {"1", "2", "3"}) {
        const std::string err = work.readFile("index-" + std::string(i) + ".err");
        EXPECT_NE(err.find("is ready (1 chunk)\nstatus 0\n"), std::string::npos) << err;
        building += occurrences(err, "building the index");
    }
    EXPECT_EQ(building, 1);
}

TEST(BatchProgram, OnATerminalProgressIsOneLineRewrittenInPlace) {
    TempWorkdir work;
    work.writeFile("snps.tsv", "left\tdb/lambda.fa\t10000\nright\tdb/lambda.fa\t30000\n");
    // script(1) gives the batch a terminal as its standard error.
    const ProgramRun run = work.run("script -qec '" + std::string(BATCH) + " -j 1 snps.tsv' /dev/null");
    ASSERT_EQ(run.exitStatus, 0) << run.out;
    EXPECT_NE(run.out.find("\rquorlen-batch: 1 of 2 done, 0 failed, about "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\rquorlen-batch: 2 of 2 done, 0 failed, about 0s left"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("designing"), std::string::npos) << "log lines are for files and pipes";
}

TEST(BatchProgram, BatchesSideBySideShareNoTemporaryFileAndOneFolderTakesOneBatch) {
    TempWorkdir work;
    work.writeFile("snps.tsv", SNPS);
    // Every file a BLAST search is handed, logged by a wrapper around the shipped command.
    work.writeFile("log-blast.sh", "#!/bin/sh\nfor a in \"$@\"; do case \"$a\" in *.in|*.out) "
                                   "case \"$a\" in /*) ;; *) a=\"$(pwd)/$a\";; esac; "
                                   "echo \"$a\" >> \"$(dirname \"$0\")/files.log\";; esac; done\n"
                                   "exec \"$(dirname \"$0\")/bin/quorlen-blastall\" \"$@\"\n");
    ASSERT_EQ(work.run("chmod +x log-blast.sh").exitStatus, 0);
    work.setSetting("CORE_BLAST_BIN PATH", "./log-blast.sh -F F");
    const ProgramRun both = work.run(std::string(BATCH) + " -j 2 -o one snps.tsv 2> one.log & " + BATCH +
                                     " -j 2 -o two snps.tsv 2> two.log; wait");
    ASSERT_EQ(both.exitStatus, 0) << both.err;
    std::vector<std::string> files = linesOf(work.readFile("files.log"));
    ASSERT_FALSE(files.empty());
    std::vector<std::string> one, two;
    for (const std::string& file : files) {
        const bool inOne = file.find("/one/work/") != std::string::npos;
        const bool inTwo = file.find("/two/work/") != std::string::npos;
        EXPECT_TRUE(inOne != inTwo) << "a search outside a batch's own folder: " << file;
        (inOne ? one : two).push_back(file);
    }
    EXPECT_FALSE(one.empty());
    EXPECT_FALSE(two.empty());
    EXPECT_EQ(work.readFile("one/pairs.tsv"), work.readFile("two/pairs.tsv"));

    // A second batch in a folder a batch works in is refused at once. The lock is held from before that
    // batch starts until after it ends, however long each takes.
    const ProgramRun refused = work.run(
        "flock -x one/batch.lock sh -c 'touch held; until [ -e done ]; do sleep 0.05; done' & holder=$!; "
        "until [ -e held ]; do sleep 0.05; done; " +
        std::string(BATCH) + " -o one snps.tsv; status=$?; touch done; wait $holder; exit $status");
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_NE(refused.err.find("another quorlen-batch works in " + work.file("one")), std::string::npos)
        << refused.err;
}

} // namespace
