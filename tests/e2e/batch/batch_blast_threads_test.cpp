// quorlen-batch's designs side by side each give BLAST their share of the cores, end to end on phage lambda,
// with the same pairs whatever the share.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/config/file_names.h"
#include "core/system/usable_cores.h"
#include "support/desk_process.h"
#include "support/workdir.h"

namespace {

// The "-a" values of the logged searches of the designs (the batch's own first search left out), the
// batched searches apart from the scoring ones.
struct LoggedThreads {
    std::set<std::string> scoring;
    std::set<std::string> batched;
};

LoggedThreads threadsOf(const std::string& log) {
    LoggedThreads threads;
    for (const std::string& line : linesOf(log)) {
        if (line.find("/probe.in") != std::string::npos)
            continue;
        const std::size_t at = line.find(" -a ");
        const std::string value =
            at == std::string::npos ? "" : line.substr(at + 4, line.find(' ', at + 4) - at - 4);
        (line.find(fileName::BATCH_QUERY_SUFFIX) != std::string::npos ? threads.batched : threads.scoring)
            .insert(value);
    }
    return threads;
}

TEST(BatchBlastThreads, EachDesignTakesItsShareOfTheCoresAndThePairsStayTheSame) {
    TempWorkdir work;
    work.writeFile("snps.tsv", "id\tcontig\tposition\n"
                               "left\tdb/lambda.fa\t10000\n"
                               "middle\tdb/lambda.fa\t20000\n"
                               "right\tdb/lambda.fa\t30000\n");
    work.writeFile("log-blast.sh", "#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/blast.log\"\n"
                                   "exec \"$(dirname \"$0\")/bin/quorlen-blastall\" \"$@\"\n");
    ASSERT_EQ(work.run("chmod +x log-blast.sh").exitStatus, 0);
    work.setSetting("CORE_BLAST_BIN PATH", "./log-blast.sh -F F");
    const int cores = usableCores();
    std::string firstPairs;
    // -j 5 runs no more than the 3 SNPs at once.
    for (const int jobs : {1, 2, 5}) {
        const std::string folder = "out" + std::to_string(jobs);
        ASSERT_EQ(work.run("rm -f blast.log").exitStatus, 0);
        const ProgramRun run =
            work.run("bin/quorlen-batch -j " + std::to_string(jobs) + " -o " + folder + " snps.tsv");
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const int share = coresShare(cores, std::min(jobs, 3));
        const LoggedThreads logged = threadsOf(work.readFile("blast.log"));
        EXPECT_EQ(logged.scoring, std::set<std::string>{std::to_string(share)}) << "-j " << jobs;
        EXPECT_EQ(logged.batched, std::set<std::string>{std::to_string(coresLeftBeside(share, 1))})
            << "-j " << jobs;
        const std::string pairs = work.readFile(folder + "/pairs.tsv");
        if (firstPairs.empty())
            firstPairs = pairs;
        EXPECT_EQ(pairs, firstPairs) << "-j " << jobs;
    }
    EXPECT_GT(linesOf(firstPairs).size(), 3U) << firstPairs;

    // One SNP of a workflow engine's runs beside others: one core, or those -j gives it.
    const std::string listed = linesOf(work.run("bin/quorlen-batch --list -o only snps.tsv").out).at(0);
    const std::string stem = listed.substr(0, listed.find('\t'));
    for (const int given : {0, 3}) {
        ASSERT_EQ(work.run("rm -f blast.log").exitStatus, 0);
        const std::string jobs = given > 0 ? " -j " + std::to_string(given) : "";
        // A folder of its own: the SNP's result in another would be taken as done.
        const ProgramRun run = work.run("bin/quorlen-batch --only " + stem + jobs + " -o only" +
                                        std::to_string(given) + " snps.tsv");
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const int share = given > 0 ? given : 1;
        EXPECT_EQ(threadsOf(work.readFile("blast.log")).scoring, std::set<std::string>{std::to_string(share)})
            << jobs;
    }
}

} // namespace
