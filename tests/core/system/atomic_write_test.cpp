// Tests of replacing a file's contents in one step: the old file survives every failure whole.
#include "core/system/atomic_write.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

// Every entry of a folder with the bytes of its files, to show that a failed save touched nothing.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    // The map is keyed by path, so two snapshots compare equal whatever order the folder is walked
    // in, and a temporary file left behind shows as an extra entry.
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries[entry.path().string()] = entry.is_regular_file() ? readFile(entry.path()) : "<folder>";
    return entries;
}

// Runs the body in the given working directory and returns to the old one.
template <class Body> void inFolder(const std::string& folder, Body body) {
    // The working directory belongs to the whole process, so it is put back once the body has run;
    // otherwise later relative paths would resolve in the scratch folder.
    const fs::path old = fs::current_path();
    fs::current_path(folder);
    body();
    fs::current_path(old);
}

TEST(AtomicWrite, ReplacesTheContentsAndKeepsThePermissionBits) {
    ScratchDir scratch("atomicwrite");
    const std::string file = scratch.file("quorlen.conf");
    // The old text is longer than the new one, so that writing over it in place without cutting it
    // off would leave a visible tail.
    writeFile(file, "A=old value that is longer than the new one\n");
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);

    std::string error;
    ASSERT_TRUE(replaceFileContents(file, "A=new\n", error)) << error;
    EXPECT_EQ(readFile(file), "A=new\n");
    struct stat info;
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask drops the file type from st_mode and keeps the permission bits together with the
    // set-id and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(snapshot(scratch.path()).size(), 1u) << "a temporary file stayed behind";
}

TEST(AtomicWrite, ABareFileNameIsSavedInTheWorkingDirectory) {
    ScratchDir scratch("atomicwrite");
    std::string error;
    bool saved = false;
    // The result is carried out of the lambda and checked afterwards: an ASSERT inside it would
    // return from the lambda only, and the test would go on.
    inFolder(scratch.path(), [&] { saved = replaceFileContents("quorlen.conf", "A=1\n", error); });
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(snapshot(scratch.path()),
              (std::map<std::string, std::string>{{scratch.file("quorlen.conf"), "A=1\n"}}));
}

TEST(AtomicWrite, ASymbolicLinkStaysAndItsTargetIsReplaced) {
    ScratchDir scratch("atomicwrite");
    fs::create_directory(scratch.file("real"));
    writeFile(scratch.file("real/primer3.conf"), "OLD=1\n");
    // The link's target is relative and so counts from the folder that holds the link, not from
    // the working directory.
    fs::create_symlink("real/primer3.conf", scratch.file("link.conf"));

    std::string error;
    ASSERT_TRUE(replaceFileContents(scratch.file("link.conf"), "NEW=2\n", error)) << error;
    // Renaming a new file onto the link's own path would replace the link and leave the old target
    // unchanged; this check and the next one rule that out.
    EXPECT_TRUE(fs::is_symlink(scratch.file("link.conf")));
    EXPECT_EQ(readFile(scratch.file("real/primer3.conf")), "NEW=2\n");
}

TEST(AtomicWrite, ALinkWhoseFileIsGoneStaysAndTheFileIsMadeWhereItLeads) {
    ScratchDir scratch("atomicwrite");
    fs::create_directory(scratch.file("real"));
    fs::create_symlink("real/pairs.tsv", scratch.file("pairs.tsv"));
    // The link is followed although nothing exists at its end yet. A path that is no link comes
    // back unchanged, as the next line shows for a folder.
    EXPECT_EQ(linkedFile(scratch.file("pairs.tsv")), scratch.file("real/pairs.tsv"));
    EXPECT_EQ(linkedFile(scratch.file("real")), scratch.file("real")) << "no link";

    std::string error;
    ASSERT_TRUE(replaceFileContents(scratch.file("pairs.tsv"), "snp\n", error)) << error;
    EXPECT_TRUE(fs::is_symlink(scratch.file("pairs.tsv")));
    EXPECT_EQ(readFile(scratch.file("real/pairs.tsv")), "snp\n");
}

// Tests run as root, whom permission bits do not stop, so the folders fail for other reasons.
TEST(AtomicWrite, AFolderThatCannotTakeTheFileFailsWithTheReasonAndChangesNothing) {
    // The three targets fail in different ways: the parent folder is missing, the parent is a
    // plain file, and the target itself is a folder. The last one holds a file, so the snapshot
    // also shows that its contents survive.
    const struct {
        const char* target;
        const char* reason;
    } cases[] = {
        {"missing/folder/quorlen.conf", "No such file or directory"},
        {"plain/quorlen.conf", "Not a directory"},
        {"full", "Is a directory"},
    };
    for (const auto& c : cases) {
        ScratchDir scratch("atomicwrite");
        writeFile(scratch.file("plain"), "not a folder\n");
        fs::create_directory(scratch.file("full"));
        writeFile(scratch.file("full/inside.conf"), "A=1\n");
        const auto before = snapshot(scratch.path());

        std::string error;
        EXPECT_FALSE(replaceFileContents(scratch.file(c.target), "A=2\n", error)) << c.target;
        // The message must quote the path as the caller gave it, not that of a temporary file, and
        // the system's reason must follow in words.
        EXPECT_NE(error.find("'" + scratch.file(c.target) + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(snapshot(scratch.path()), before) << c.target;
    }
}

// Lowers the largest file this process may write, so that a write fails midway; the signal that
// would end the process is ignored meanwhile, and both are restored at once.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old);
        // The signal is ignored before the limit is lowered, so no write can meet the limit while
        // the signal would still end the process. With it ignored, the write fails with EFBIG
        // instead, the "File too large" expected below.
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = old;
        // Only the soft limit is lowered. A process may raise that again up to its hard limit, so
        // the destructor can restore it without special rights.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        // The order is the reverse of the constructor's: the limit goes back up while the signal
        // is still ignored.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }

private:
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
};

TEST(AtomicWrite, AWriteThatFailsMidwayLeavesTheOldFileByteForByte) {
    ScratchDir scratch("atomicwrite");
    const std::string file = scratch.file("quorlen.conf");
    const std::string old = "CORE_SNP_LOC=250\nGUI_WIDTH=800\n";
    writeFile(file, old);

    std::string error;
    // It starts as true, so the check for false passes only if the call really reported the
    // failure.
    bool saved = true;
    {
        // The limit of 64 bytes holds for the whole process, so the block ends it before the
        // checks run. The new text has 17 + 4096 + 1 = 4114 bytes, so writing can begin but cannot
        // finish.
        FileSizeLimit limit(64);
        saved = replaceFileContents(file, "CORE_SNP_LOC=900\n" + std::string(4096, 'x') + "\n", error);
    }
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find("'" + file + "'"), std::string::npos) << error;
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    // The old text must be intact and the only entry in the folder, so the half-written data may
    // not stay behind under another name either.
    EXPECT_EQ(snapshot(scratch.path()), (std::map<std::string, std::string>{{file, old}}));
}

} // namespace
