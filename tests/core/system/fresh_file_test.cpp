// Tests of working files made afresh: whatever was planted at the name is removed, never written through.
#include "core/system/fresh_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

// The tests plant something at a name inside one scratch folder, make a working file or folder
// there, and then look at both sides. The name must hold an object of its own, while a second
// scratch folder, the target of the planted links, must be unchanged. PLANTED supplies the
// starting states and expectFreshFile the shared closing check, which needs own.txt to have been
// filled with OUTSIDE_TEXT beforehand. The failure cases check the message, the return value and
// errno instead.
const std::string OUTSIDE_TEXT = "the user's own file, not to be touched\n";

// What a test plants at the working file's name before it is written; the outside file holds OUTSIDE_TEXT.
struct Planted {
    const char* what;
    std::function<void(const std::string& name, const std::string& outside)> plant;
};

// Each entry catches a different shortcut. The old file has 200 bytes and the new text 14, so
// writing over it without truncating would leave 186 x's at the end. Opening a link to nowhere
// with O_CREAT would create own.txt.none outside. A hard link looks like a plain file, so a check
// for symbolic links alone would miss it.
const Planted PLANTED[] = {
    {"nothing", [](const std::string&, const std::string&) {}},
    {"an old file longer than the new text",
     [](const std::string& name, const std::string&) { writeFile(name, std::string(200, 'x')); }},
    {"a link to a file outside",
     [](const std::string& name, const std::string& outside) { fs::create_symlink(outside, name); }},
    {"a link to nowhere", [](const std::string& name,
                             const std::string& outside) { fs::create_symlink(outside + ".none", name); }},
    {"a hard link to a file outside",
     [](const std::string& name, const std::string& outside) { fs::create_hard_link(outside, name); }},
};

// The name holds a file of its own with text, and nothing outside the folder changed.
void expectFreshFile(const std::string& name, const std::string& text, const ScratchDir& outside) {
    struct stat info;
    // lstat describes the name itself; stat would follow a surviving link and report the regular
    // file behind it.
    ASSERT_EQ(lstat(name.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // A hard link left in place would count 2 here, since own.txt shares its inode.
    EXPECT_EQ(info.st_nlink, 1u);
    EXPECT_EQ(readFile(name), text);
    EXPECT_EQ(readFile(outside.file("own.txt")), OUTSIDE_TEXT);
    EXPECT_FALSE(fs::exists(outside.file("own.txt.none"))) << "a dangling link was followed";
}

TEST(FreshFile, WhatStandsAtTheNameIsReplacedAndNothingOutsideIsWritten) {
    using Writer = std::function<bool(const std::string&, const std::string&, std::string&)>;
    const std::pair<const char*, Writer> writers[] = {
        {"writeFreshFile", [](const std::string& path, const std::string& text,
                              std::string& error) { return writeFreshFile(path, text, error); }},
        {"replaceWorkingFile", replaceWorkingFile},
    };
    for (const auto& [writerName, write] : writers) {
        for (const Planted& planted : PLANTED) {
            SCOPED_TRACE(std::string(writerName) + " over " + planted.what);
            // New folders for every round keep one round's leftovers out of the next, and the
            // count of entries below relies on that.
            ScratchDir work("fresh-file"), outside("fresh-file-outside");
            writeFile(outside.file("own.txt"), OUTSIDE_TEXT);
            const std::string name = work.file("input.txt");
            planted.plant(name, outside.file("own.txt"));

            std::string error;
            ASSERT_TRUE(write(name, "SEQUENCE=ACGT\n", error)) << error;
            expectFreshFile(name, "SEQUENCE=ACGT\n", outside);
            EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 1)
                << "a temporary file stayed behind";
        }
    }
}

TEST(FreshFile, TheDescriptorIsANewFileOfTheModeAsked) {
    ScratchDir work("fresh-file"), outside("fresh-file-outside");
    writeFile(outside.file("own.txt"), OUTSIDE_TEXT);
    const std::string name = work.file("hitbar.xpm");
    fs::create_symlink(outside.file("own.txt"), name);
    std::string error;
    const int fd = openFreshFile(name, error, 0600);
    ASSERT_GE(fd, 0) << error;
    EXPECT_EQ(write(fd, "x", 1), 1);
    EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "a program started later would inherit it";
    close(fd);
    expectFreshFile(name, "x", outside);
    struct stat info;
    ASSERT_EQ(stat(name.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions to
    // compare.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// Tests run as root, whom permission bits do not stop, so the folders fail for other reasons.
TEST(FreshFile, ANameThatCannotTakeTheFileFailsNamingItWithTheReason) {
    // The three names fail at different points: the parent is absent, the parent is a regular
    // file, or the name itself is a folder that is not empty.
    const struct {
        const char* name;
        const char* reason;
        int error;
    } cases[] = {
        {"missing/input.txt", "No such file or directory", ENOENT},
        {"plain/input.txt", "Not a directory", ENOTDIR},
        {"full", "Is a directory", EISDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir work("fresh-file");
        writeFile(work.file("plain"), "not a folder\n");
        fs::create_directory(work.file("full"));
        writeFile(work.file("full/inside.txt"), "kept\n");
        const std::string name = work.file(c.name);
        // The unary plus turns each lambda into a plain function pointer. Both then have one type,
        // which the deduced initializer list needs.
        const auto writers = {
            +[](const std::string& path, std::string& error) { return writeFreshFile(path, "x", error); },
            +[](const std::string& path, std::string& error) { return replaceWorkingFile(path, "x", error); },
        };
        for (const auto write : writers) {
            std::string error;
            errno = 0;
            EXPECT_FALSE(write(name, error));
            EXPECT_NE(error.find("'" + name + "'"), std::string::npos) << error;
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
        std::string error;
        // Cleared so that the value compared below comes from this call and not from the writers
        // before it.
        errno = 0;
        EXPECT_EQ(openFreshFile(name, error), -1);
        EXPECT_EQ(errno, c.error) << "the run's own message reads errno";
        EXPECT_EQ(readFile(work.file("full/inside.txt")), "kept\n");
    }
}

TEST(FreshFile, AWorkingFolderIsTheRunsOwnNeverALinksTarget) {
    ScratchDir work("fresh-file"), outside("fresh-file-outside");
    writeFile(outside.file("own.txt"), OUTSIDE_TEXT);
    const std::string sites = work.file("sites");
    fs::create_directory_symlink(outside.path(), sites);
    std::string error;
    ASSERT_TRUE(makeWorkingFolder(sites, error)) << error;
    // symlink_status looks at the name itself; is_directory on the path alone would follow the
    // planted link and pass.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(sites)));
    EXPECT_EQ(readFile(outside.file("own.txt")), OUTSIDE_TEXT);

    writeFile(work.file("sites/kept.txt"), "kept\n");
    ASSERT_TRUE(makeWorkingFolder(sites, error)) << error;
    EXPECT_EQ(readFile(work.file("sites/kept.txt")), "kept\n") << "an existing folder is kept as it is";

    // A plain file at the name is refused, not replaced as the link was, and a missing parent
    // further down is not created.
    writeFile(work.file("plain"), "not a folder\n");
    EXPECT_FALSE(makeWorkingFolder(work.file("plain"), error));
    EXPECT_NE(error.find("'" + work.file("plain") + "'"), std::string::npos) << error;
    EXPECT_FALSE(makeWorkingFolder(work.file("missing/sites"), error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

} // namespace
