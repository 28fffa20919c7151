// quorlen-cli end to end under an address-space limit (ulimit -v): the site index of 12 Mb of chromosome 20,
// built on first use, does not fit, and the run fails with one line naming the step instead of aborting.
#include <gtest/gtest.h>

#include <string>

#include "support/workdir.h"

namespace {

TEST(CliOutOfMemory, AStepThatRunsOutOfMemoryFailsTheRunWithOneLineNamingIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit that lets the run start";
#endif
    TempWorkdir work;
    unpackChromosome20Start(work.file("db/c20.fa"), 12000000);
    // Primer3 (a child, under the same limit) and the program itself start in some 50 MB; the index build
    // of 12 Mb needs more than 110 MB.
    const ProgramRun run = work.run("ulimit -v 90000 && bin/quorlen-cli db/c20.fa c20.fa 5000000");
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    const std::string said = "quorlen-cli: out of memory while ";
    const std::size_t at = run.err.find(said);
    ASSERT_NE(at, std::string::npos) << run.err;
    const std::string line = run.err.substr(at, run.err.find('\n', at) - at);
    EXPECT_NE(line.find(" site index of db/c20.fa"), std::string::npos) << line;
    EXPECT_NE(
        line.find(" (this process may use at most 87 MB of address space (ulimit -v): raise the limit)"),
        std::string::npos)
        << line;
    EXPECT_EQ(run.err.find("terminate called"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("bad_alloc"), std::string::npos) << run.err;
}

} // namespace
