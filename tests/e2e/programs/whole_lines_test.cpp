// Every line a program writes reaches its standard output or error in one write, so that processes
// sharing a pipe or a file (the desktop and its progress window, a batch and its runs) never cut into each
// other's lines. Each case writes several lines built of pieces: a design run's tables and notices, and the
// failures each program reports.
#include <gtest/gtest.h>

#include "support/recorded_writes.h"
#include "support/workdir.h"

namespace {

TEST(WholeLines, EveryProgramWritesEachLineOfItsOutputAndErrorsInOneWrite) {
    TempWorkdir work;
    work.writeFile("snps.tsv", "id\tcontig\tposition\none\tdb/lambda.fa\t20000\n");
    work.writeFile("pairs.tsv", "name\tleft\tright\ngood\tAAGATTCACAACCGGGGAC\tCCTGAGCAGCTGATGCACT\n"
                                "typo\tAAGATTCACAACXGGGGAC\tCCTGAGCAGCTGATGCACT\n");
    const struct {
        const char* commandLine;
        int exitStatus;
    } cases[] = {
        // The tables, the summary and the echo on standard output; a warning on standard error.
        {"bin/quorlen-cli db/lambda.fa lambda.fa 20000 -'CORE_GARANTEE SIZE' 60 -CONSOLE_NO_SUCH_KEY 1", 0},
        {"bin/quorlen-blastall -p blastn -i missing.fa -o missing.out -d db/lambda.fa -m 5", 1},
        {"bin/quorlen-blastall -p blastx", 2},
        // The failure and then the usage.
        {"bin/quorlen-batch -j none snps.tsv", 2},
        {"bin/quorlen-batch missing.tsv", 1},
        {"bin/quorlen-scorer NOT-A-RULE", 1},
        // The blocks of a checked pair and a refused one, the index's building and the refusal.
        {"bin/quorlen-check pairs.tsv", 1},
        // A second desktop program in a folder one runs in.
        {"flock -x pio.lock env -u DISPLAY bin/quorlen-desk", 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.commandLine);
        const RecordedWrites run = recordWrites(each.commandLine, work.path());
        EXPECT_EQ(run.exitStatus, each.exitStatus) << joined(run.err);
        EXPECT_FALSE(run.err.empty());
        for (const std::vector<std::string>* writes : {&run.out, &run.err})
            for (const std::string& piece : writesNotOneLine(*writes))
                ADD_FAILURE() << "written apart: \"" << piece << "\" in\n" << joined(*writes);
    }
}

} // namespace
