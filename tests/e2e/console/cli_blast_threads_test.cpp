// quorlen-cli's BLAST searches on the cores the run leaves free, end to end on phage lambda: each search is
// given its threads as "-a", the user's own "-a" stands, and the design is the same with 1 thread and 4.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "core/config/file_names.h"
#include "core/system/usable_cores.h"
#include "support/workdir.h"

namespace {

// The run's report and tables, which no number of threads may change.
const char* const TABLES[] = {"pairs.tsv", "products.tsv", "order.tsv", "pairs.bed"};

// What "-a" says on each logged command line, "" where it is missing; more than one "-a" is a fault.
std::vector<std::string> threadsOf(const std::string& log, bool batched) {
    std::vector<std::string> threads;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        if ((line.find(fileName::BATCH_QUERY_SUFFIX) != std::string::npos) != batched)
            continue;
        std::istringstream words(line);
        std::string word, value;
        int given = 0;
        while (words >> word)
            if (word == "-a" && words >> value)
                ++given;
        threads.push_back(given == 1 ? value : given == 0 ? "" : "twice");
    }
    return threads;
}

TEST(CliBlastThreads, TheDesignIsTheSameWithOneThreadAndFour) {
    TempWorkdir work;
    // The site index built first, so that no run's report tells of its building.
    ASSERT_EQ(work.run("bin/quorlen-cli").exitStatus, 0);
    // Both engines: the index beside the batched search, and BLAST's own search of where primers bind.
    for (const char* engine : {"INDEX", "BLAST"}) {
        work.setSetting("CORE_PCR_SEARCH ENGINE", engine);
        std::string answers[2];
        const char* threads[] = {"1", "4"};
        for (int i = 0; i < 2; ++i) {
            // Each run searches afresh: the BLAST command's cache would answer the second from the first's.
            ASSERT_EQ(work.run("rm -rf temp/blast/* && mkdir -p temp/blast").exitStatus, 0);
            work.setSetting("CORE_BLAST_BIN PATH", std::string("bin/quorlen-blastall -F F -a ") + threads[i]);
            const ProgramRun run = work.run("bin/quorlen-cli");
            ASSERT_EQ(run.exitStatus, 0) << engine << " -a " << threads[i] << ": " << run.err;
            answers[i] = run.out;
            for (const char* table : TABLES)
                answers[i] += std::string("\n== ") + table + "\n" + work.readFile(table);
        }
        EXPECT_NE(answers[0].find("\n== pairs.tsv\n"), std::string::npos);
        EXPECT_GT(work.readFile("pairs.tsv").size(), 200U) << "a design with pairs to compare";
        EXPECT_EQ(answers[0], answers[1]) << engine;
    }
}

TEST(CliBlastThreads, SearchesTakeTheFreeCoresUnlessTheCommandNamesItsOwn) {
    TempWorkdir work;
    work.writeFile("log-blast.sh", "#!/bin/sh\necho \"$@\" >> blast.log\nexec bin/quorlen-blastall \"$@\"\n");
    ASSERT_EQ(work.run("chmod +x log-blast.sh").exitStatus, 0);
    const int cores = usableCores();
    const struct {
        const char* command;
        std::string alone;
        std::string beside;
    } cases[] = {
        {"./log-blast.sh -F F", std::to_string(cores), std::to_string(coresLeftBeside(cores, 1))},
        {"./log-blast.sh -a 2 -F F", "2", "2"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(work.run("rm -rf temp/blast/* blast.log").exitStatus, 0);
        work.setSetting("CORE_BLAST_BIN PATH", c.command);
        const ProgramRun run = work.run("bin/quorlen-cli");
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const std::string log = work.readFile("blast.log");
        const std::vector<std::string> scoring = threadsOf(log, false), batched = threadsOf(log, true);
        ASSERT_FALSE(scoring.empty()) << log;
        EXPECT_EQ(scoring, std::vector<std::string>(scoring.size(), c.alone)) << c.command << "\n" << log;
        EXPECT_EQ(batched, std::vector<std::string>{c.beside}) << c.command << "\n" << log;
    }
}

} // namespace
