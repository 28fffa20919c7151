// Tests of what an index records of its source: a touch or a move is told from an edit that keeps the time.
#include "core/system/source_identity.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

// The tests record the identity of a small sequence file, alter the file or its times, and hand
// the record to checkSource to see which state comes back. Same is reached without reading the
// content, Restated means that the file's particulars differ but its hash agrees, Changed that the
// hash differs too, and Unreadable that the source could not be examined. The last test takes a
// record through its text form and back.
SourceIdentity recordedOf(const std::string& path) {
    std::string error;
    const std::optional<SourceIdentity> identity = sourceIdentityOf(path, error);
    // EXPECT and not ASSERT, which can only be used in functions returning void; after a failure
    // the tests go on with an empty identity.
    EXPECT_TRUE(identity) << error;
    return identity.value_or(SourceIdentity{});
}

// Sets the file's modification time back to the given one, as touch -r or cp -p do.
void setModified(const std::string& path, long long nanoseconds) {
    // The access time is left alone. The modification time is split because the nanosecond part
    // must stay below one thousand million: 1700000000123456789 becomes 1700000000 s and 123456789
    // ns.
    const timespec times[2] = {{0, UTIME_OMIT},
                               {nanoseconds / 1'000'000'000LL, nanoseconds % 1'000'000'000LL}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(SourceIdentity, AnUntouchedFileIsTheSameWithoutBeingReadAgain) {
    ScratchDir scratch("sourceidentity");
    const std::string fasta = scratch.file("20.fa");
    writeFile(fasta, ">20\nACGTACGT\n");
    const SourceCheck check = checkSource(fasta, recordedOf(fasta));
    EXPECT_EQ(check.state, SourceState::Same);
    // The empty hash is the evidence that the content was not read.
    EXPECT_TRUE(check.now.contentHash.empty());
}

TEST(SourceIdentity, ATouchOrAMoveKeepsTheContentAndAnEditWithTheTimeKeptDoesNot) {
    ScratchDir scratch("sourceidentity");
    const std::string fasta = scratch.file("20.fa");
    writeFile(fasta, ">20\nACGTACGT\n");
    const SourceIdentity recorded = recordedOf(fasta);

    setModified(fasta, recorded.modified + 5'000'000'000LL);
    SourceCheck check = checkSource(fasta, recorded);
    EXPECT_EQ(check.state, SourceState::Restated);
    EXPECT_EQ(check.now.contentHash, recorded.contentHash);

    // The copy is a file with an inode of its own, so only the equal hash ties it to the record.
    const std::string moved = scratch.file("moved.fa");
    fs::copy_file(fasta, moved);
    EXPECT_EQ(checkSource(moved, recorded).state, SourceState::Restated);

    // One base changed, the size and the modification time set back: only the change time and hash tell.
    writeFile(fasta, ">20\nACGTACGA\n");
    setModified(fasta, recorded.modified);
    check = checkSource(fasta, recorded);
    EXPECT_EQ(check.state, SourceState::Changed);
    EXPECT_NE(check.now.contentHash, recorded.contentHash);
}

TEST(SourceIdentity, AMissingSourceIsUnreadableAndNamed) {
    const SourceCheck check = checkSource("/nonexistent/20.fa", SourceIdentity{});
    EXPECT_EQ(check.state, SourceState::Unreadable);
    EXPECT_NE(check.error.find("/nonexistent/20.fa"), std::string::npos);
}

TEST(SourceIdentity, TheRecordReadsBackAndAnythingElseIsRefused) {
    const SourceIdentity identity{63025520, 1700000000123456789LL, 4242, 1700000001000000000LL,
                                  "0123456789abcdef"};
    const std::optional<SourceIdentity> back = parseSourceIdentity(formatSourceIdentity(identity));
    ASSERT_TRUE(back);
    EXPECT_EQ(formatSourceIdentity(*back), formatSourceIdentity(identity));
    EXPECT_EQ(contentHashOfText(""), "2d06800538d394c2"); // XXH3-64 of nothing
    // In order: nothing at all, no hash, a negative size, capital hex digits, a hash too short,
    // and a size that is no number.
    for (const char* bad : {"", "bytes 1 modified 2 inode 3 changed 4",
                            "bytes -1 modified 2 inode 3 changed 4 xxh3 0123456789abcdef",
                            "bytes 1 modified 2 inode 3 changed 4 xxh3 0123456789ABCDEF",
                            "bytes 1 modified 2 inode 3 changed 4 xxh3 0123",
                            "bytes x modified 2 inode 3 changed 4 xxh3 0123456789abcdef"})
        EXPECT_FALSE(parseSourceIdentity(bad)) << bad;
}

} // namespace
