// quorlen-batch end to end under an address-space limit (ulimit -v): the site index it builds before its runs
// does not fit, and it fails with one line naming the step instead of aborting.
#include <gtest/gtest.h>

#include <string>

#include "support/workdir.h"

namespace {

TEST(BatchOutOfMemory, TheSiteIndexBuiltBeforeTheRunsFailsWithOneLineNamingIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit that lets the batch start";
#endif
    TempWorkdir work;
    unpackChromosome20Start(work.file("db/c20.fa"), 12000000);
    // As for quorlen-cli: the program starts in some 50 MB, the index of 12 Mb needs more than 110 MB.
    const ProgramRun run = work.run("ulimit -v 90000 && bin/quorlen-batch --index -g db/c20.fa");
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_NE(run.err.find("quorlen-batch: out of memory while building the site index of "),
              std::string::npos)
        << run.err;
    EXPECT_NE(
        run.err.find("(this process may use at most 87 MB of address space (ulimit -v): raise the limit)"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("terminate called"), std::string::npos) << run.err;
}

} // namespace
