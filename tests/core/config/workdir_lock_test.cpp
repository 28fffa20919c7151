// The working folder's lock: who holds it, as a refused run reads it from the lock file.
#include "core/config/workdir_lock.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "support/scratch.h"

namespace {

// Checks the lock on a working folder from both sides: the text a refused run builds from the
// holder's record, and the taking, refusing and releasing of the lock itself. The record is a
// program name, a blank, a process number and a line end.
const std::string REMEDY = " is using this working folder; wait for it to end or lay out another folder with "
                           "scripts/prepare-workdir.sh";

TEST(WorkdirLock, ARecordThatDoesNotReadNamesNoProgram) {
    const struct {
        const char* record;
        std::string named;
    } cases[] = {
        {"quorlen-desk 4242\n", " (quorlen-desk, pid 4242)"},
        {"", ""},                       // the holder has not written it yet
        {"quorlen-cli\n", ""},          // cut short
        {"quorlen-cli 12ab\n", ""},     // no number
        {"quorlen-cli 0\n", ""},        // no process
        {"quorlen-cli 42 extra\n", ""}, // something else
    };
    // A record that does not parse still gives the full message, only without the part in
    // brackets.
    for (const auto& c : cases)
        EXPECT_EQ(heldFolderMessage(c.record), "another Quorlen run" + c.named + REMEDY) << c.record;
}

TEST(WorkdirLock, TheHolderReplacesAnEarlierRecordAndTheFolderIsFreeOnceItLetsGo) {
    ScratchDir folder("workdir-lock");
    // Longer than the record that replaces it, so bytes left over from it would show in the
    // comparison below.
    writeFile(folder.file("quorlen-run.lock"), "quorlen-batch 1234567890\n");
    std::string error;
    std::optional<FileLock> held = lockWorkingFolder("quorlen-cli", error, folder.path());
    ASSERT_TRUE(held) << error;
    const std::string record = "quorlen-cli " + std::to_string(::getpid()) + "\n";
    EXPECT_EQ(readFile(folder.file("quorlen-run.lock")), record);

    // The same process asks again while held is alive, so the lock must also exclude a second
    // holder within one process.
    EXPECT_FALSE(lockWorkingFolder("quorlen-desk", error, folder.path()));
    EXPECT_EQ(error, heldFolderMessage(record));
    // Destroying the FileLock is what frees the folder.
    held.reset();
    EXPECT_TRUE(lockWorkingFolder("quorlen-desk", error, folder.path())) << error;
}

TEST(WorkdirLock, AFolderWhereTheLockCannotBeMadeIsNamed) {
    ScratchDir folder("workdir-lock");
    std::string error;
    // The folder "missing" is not created first, so making the lock file fails.
    EXPECT_FALSE(lockWorkingFolder("quorlen-cli", error, folder.file("missing")));
    EXPECT_EQ(error, "cannot create the lock file " + folder.file("missing/quorlen-run.lock") +
                         ": No such file or directory");
}

} // namespace
