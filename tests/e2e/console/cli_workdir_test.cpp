// quorlen-cli and its working folder end to end: one run a folder at a time, a lock left by a killed run,
// a batch's SNP folder held by another run, and the exports a failed run leaves (none).
#include <gtest/gtest.h>

#include <filesystem>
#include <signal.h>
#include <string>

#include "core/config/workdir_lock.h"
#include "support/desk_process.h"
#include "support/held_run.h"
#include "support/workdir.h"

namespace {

// Runs the command line programs as real processes, each test in a temporary working folder of its
// own, and judges them by exit status, output and the files left behind. Where two runs must
// overlap, a gate set up before the first run holds it in mid-search, or the test process takes
// the lock itself. The tests on exports first make a run succeed, so that a file missing after the
// failure was really removed.
const char* const CLI = "bin/quorlen-cli";

// Names the run that holds the folder, not the one turned away: refusal("quorlen-cli", 4711)
// starts "another Quorlen run (quorlen-cli, pid 4711)". The program's own prefix and the newline
// are left to the caller, because the batch summary is only searched for this text.
std::string refusal(const std::string& program, int pid) {
    return "another Quorlen run (" + program + ", pid " + std::to_string(pid) +
           ") is using this working folder; wait for it to end or lay out another folder with "
           "scripts/prepare-workdir.sh";
}

TEST(CliWorkdir, ASecondRunInTheFolderIsRefusedAtOnceNamingTheFirstWhichEndsUndisturbed) {
    TempWorkdir work;
    SearchGate gate(work);
    // exec puts the program in the shell's place, so first.pid() is the pid that the refusal must
    // name.
    BackgroundRun first(work, std::string("exec ") + CLI + " db/lambda.fa lambda.fa 20000");
    ASSERT_TRUE(gate.waitUntilHeld(120)) << first.standardError();

    // Another position than the first run's, so that a row from this run would show in pairs.tsv.
    const ProgramRun second = work.run(std::string(CLI) + " db/lambda.fa lambda.fa 30000");
    EXPECT_EQ(second.exitStatus, 1);
    EXPECT_EQ(second.err, "quorlen-cli: " + refusal("quorlen-cli", first.pid()) + "\n");
    EXPECT_EQ(second.out.find("Primer3ing"), std::string::npos) << second.out;

    gate.release();
    int status = -1;
    ASSERT_TRUE(first.waitForExit(240, status));
    EXPECT_EQ(status, 0) << first.standardError();
    // Only the first run's SNP stands in its export.
    const std::vector<std::string> lines = linesOf(work.readFile("pairs.tsv"));
    ASSERT_GT(lines.size(), 1u);
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, lines[i].find('\t')), "20000") << lines[i];
}

TEST(CliWorkdir, ALockLeftByAKilledRunDoesNotBlockTheNextWhileWhatItStartedStillRuns) {
    TempWorkdir work;
    SearchGate gate(work);
    BackgroundRun killed(work, std::string("exec ") + CLI);
    ASSERT_TRUE(gate.waitUntilHeld(120)) << killed.standardError();
    // SIGKILL cannot be caught, so the run gets no chance to clear up its lock file.
    ASSERT_EQ(::kill(killed.pid(), SIGKILL), 0);
    int status = -1;
    ASSERT_TRUE(killed.waitForExit(60, status));
    // Death by a signal is reported as 128 plus its number, here 128 + 9 = 137.
    ASSERT_EQ(status, 128 + SIGKILL);
    EXPECT_EQ(work.readFile("quorlen-run.lock"), "quorlen-cli " + std::to_string(killed.pid()) + "\n")
        << "the killed run's record stays";

    // The killed run's BLAST command still waits at the gate: it must not have kept the lock.
    const ProgramRun next = work.run(CLI);
    EXPECT_EQ(next.exitStatus, 0) << next.err;
    EXPECT_NE(next.out.find("Displaying Result:"), std::string::npos);
}

TEST(CliWorkdir, ABatchSnpWhoseFolderAnotherRunHoldsFailsNamingThatRun) {
    TempWorkdir work;
    work.writeFile("snps.tsv", "id\tcontig\tposition\nheld\tdb/lambda.fa\t20000\n");
    std::filesystem::create_directories(work.file("batch/work/held"));
    std::string error;
    // Taken by the test process itself, hence ::getpid() in the expected refusal. Keep it in scope
    // until the batch has ended.
    const std::optional<FileLock> held =
        lockWorkingFolder("quorlen-cli", error, work.file("batch/work/held"));
    ASSERT_TRUE(held) << error;
    const ProgramRun run = work.run("bin/quorlen-batch snps.tsv");
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    const std::string summary = work.readFile("batch/summary.tsv");
    EXPECT_NE(summary.find(refusal("quorlen-cli", ::getpid())), std::string::npos) << summary;
    EXPECT_TRUE(std::filesystem::exists(work.file("batch/work/held/quorlen-run.lock")))
        << "the held folder is kept";
}

TEST(CliWorkdir, AFailedRunLeavesNoneOfTheExportsOfTheRunBefore) {
    TempWorkdir work;
    work.setSetting("CORE_EXPORT JSON", "run.json");
    const char* const exports[] = {"pairs.tsv", "products.tsv", "run.json"};
    // arguments is appended straight to the program's path, so it brings its own leading space;
    // lastLine may match anywhere in standard error.
    const struct {
        const char* why;
        std::string arguments;
        std::string jsonFile;
        std::string lastLine;
    } cases[] = {
        {"a missing contig", " db/missing.fa", "run.json", "db/missing.fa"},
        {"settings that do not read", " -'CORE_PRIMER3_SIZEFED' 1.5e2", "run.json", "CORE_PRIMER3_SIZEFED"},
        // The pairs and the products are written before the JSON fails, and taken back.
        {"a JSON file that cannot be written", "", "no-such-folder/run.json",
         "cannot write the JSON export (CORE_EXPORT JSON): cannot save 'no-such-folder/run.json'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Set again for each case, as a case may have pointed it at a path that cannot be written.
        work.setSetting("CORE_EXPORT JSON", "run.json");
        const ProgramRun earlier = work.run(CLI);
        ASSERT_EQ(earlier.exitStatus, 0) << earlier.err;
        for (const char* file : exports)
            ASSERT_TRUE(std::filesystem::exists(work.file(file))) << file;

        work.setSetting("CORE_EXPORT JSON", c.jsonFile);
        const ProgramRun failed = work.run(CLI + c.arguments);
        EXPECT_EQ(failed.exitStatus, 1);
        EXPECT_NE(failed.err.find(c.lastLine), std::string::npos) << failed.err;
        for (const std::string& file : {std::string("pairs.tsv"), std::string("products.tsv"), c.jsonFile})
            EXPECT_FALSE(std::filesystem::exists(work.file(file))) << file;
    }
}

TEST(CliWorkdir, AnExportThatIsALinkStaysOneThroughAFailedRunAndTheNextWritesWhereItLeads) {
    TempWorkdir work;
    std::filesystem::create_directory(work.file("kept"));
    // The target is relative to the link's own folder and does not exist yet, so the first run has
    // to create it through the link.
    std::filesystem::create_symlink("kept/pairs.tsv", work.file("pairs.tsv"));
    ASSERT_EQ(work.run(CLI).exitStatus, 0);
    ASSERT_FALSE(work.readFile("kept/pairs.tsv").empty());

    EXPECT_EQ(work.run(std::string(CLI) + " db/missing.fa").exitStatus, 1);
    // is_symlink looks at the link itself, so it holds even while the target is gone.
    EXPECT_TRUE(std::filesystem::is_symlink(work.file("pairs.tsv")));
    EXPECT_FALSE(std::filesystem::exists(work.file("kept/pairs.tsv"))) << "the earlier run's pairs stand";

    const ProgramRun next = work.run(CLI);
    EXPECT_EQ(next.exitStatus, 0) << next.err;
    EXPECT_TRUE(std::filesystem::is_symlink(work.file("pairs.tsv")));
    EXPECT_EQ(linesOf(work.readFile("kept/pairs.tsv")).front().rfind("snp\trank\t", 0), 0u);
}

TEST(CliWorkdir, AnEarlierExportThatCannotBeRemovedFailsTheRunNamingItBeforeTheDesign) {
    TempWorkdir work;
    // A folder with something in it stands where the export belongs, and a plain remove fails on
    // that whatever the user's rights.
    std::filesystem::create_directories(work.file("pairs.tsv/kept"));
    const ProgramRun run = work.run(CLI);
    EXPECT_EQ(run.exitStatus, 1);
    // The match ends at the colon, leaving the wording of the reason open.
    EXPECT_NE(run.err.find("quorlen-cli: cannot remove the export pairs.tsv (CORE_PCR_EXPORT TSV): "),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out.find("Primer3ing"), std::string::npos) << run.out;
}

} // namespace
