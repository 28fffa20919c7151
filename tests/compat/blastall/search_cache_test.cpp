// The cache of searches quorlen-blastall keeps: entries read back exactly, refused when foreign, cut short
// or changed in any byte its hash covers, the oldest removed past the bound, and nothing but its own
// entries removed, never through a link, never from a folder it cannot write.
#include "compat/blastall/search_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/scratch.h"
#include "support/unwritable_folder.h"

namespace {

namespace fs = std::filesystem;

BlastSearchResult twoPieces() {
    BlastSearchResult result;
    result.programVersion = "BLASTN 2.12.0+";
    result.databaseSequences = 2;
    result.databaseLetters = 64444167;
    BlastHsp plus{0,
                  "chr20 a\ttabbed title",
                  40.1378,
                  3.9e-300,
                  1,
                  20,
                  1001,
                  1020,
                  "ACGTACGTAC-GTACGTACGT",
                  "ACGTACGTACTGTACGTACGT"};
    BlastHsp minus{1, "", 26.3, 5.5, 2, 15, 2015, 2002, "ACGTACGTACGTAC", "ACGTACGTACGTAC"};
    result.hsps = {plus, minus};
    return result;
}

// A repeat primer's entry: ten pieces, so that whole lines can go missing.
BlastSearchResult tenPieces() {
    BlastSearchResult result = twoPieces();
    for (long i = 0; i < 8; ++i)
        result.hsps.push_back({0, "chr20", 28.2458, 1.18802, 5, 18, 3994467 + 1000 * i, 3994480 + 1000 * i,
                               "AATGAGTGGCTAAT", "AATGAGTGGCTAAT"});
    return result;
}

// The 0-based line number's start in text.
std::size_t lineStart(const std::string& text, int line) {
    std::size_t at = 0;
    for (int k = 0; k < line; ++k)
        at = text.find('\n', at) + 1;
    return at;
}

TEST(BlastallSearchCache, AnEntryReadsBackExactly) {
    const BlastSearchResult written = twoPieces();
    BlastSearchResult read;
    ASSERT_TRUE(readCachedSearch(cachedSearchText("key\nwith lines", written), "key\nwith lines", read));
    EXPECT_EQ(read.programVersion, written.programVersion);
    EXPECT_EQ(read.databaseSequences, written.databaseSequences);
    EXPECT_EQ(read.databaseLetters, written.databaseLetters);
    ASSERT_EQ(read.hsps.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const BlastHsp &a = read.hsps[i], &b = written.hsps[i];
        EXPECT_EQ(a.subjectOrdinal, b.subjectOrdinal);
        EXPECT_EQ(a.subjectTitle, b.subjectTitle);
        EXPECT_EQ(a.bitScore, b.bitScore);
        EXPECT_EQ(a.evalue, b.evalue);
        EXPECT_EQ(a.queryStart, b.queryStart);
        EXPECT_EQ(a.queryEnd, b.queryEnd);
        EXPECT_EQ(a.subjectStart, b.subjectStart);
        EXPECT_EQ(a.subjectEnd, b.subjectEnd);
        EXPECT_EQ(a.querySeq, b.querySeq);
        EXPECT_EQ(a.subjectSeq, b.subjectSeq);
    }
}

TEST(BlastallSearchCache, AForeignOrDamagedEntryIsRefused) {
    const std::string text = cachedSearchText("key", twoPieces());
    // The first piece's line follows the header, hash, key length, key, version and counts.
    const std::size_t firstPiece = lineStart(text, 6);
    const std::size_t bodyStart = lineStart(text, 2);
    const std::string body = text.substr(bodyStart);
    const struct {
        std::string text, key, what;
    } cases[] = {
        {text, "other", "another key"},
        {text, "kez", "another key of the same length"},
        {text.substr(0, text.size() - 4), "key", "cut before its end line"},
        {text.substr(0, text.rfind('\n', text.size() - 6)), "key", "cut inside a piece"},
        {text + "more\n", "key", "more after its end line"},
        {"quorlen-blast-cache 1\n" + body, "key", "the previous format, without a hash"},
        {"", "key", "empty"},
        {sealedEntry(text.substr(bodyStart, firstPiece - bodyStart) + "x" + text.substr(firstPiece)), "key",
         "a letter in a piece's number, sealed"},
    };
    for (const auto& c : cases) {
        BlastSearchResult read;
        EXPECT_FALSE(readCachedSearch(c.text, c.key, read)) << c.what;
    }
}

// The changes seen in entries rewritten while a run read them: each leaves a well-formed entry (sealed
// again it reads), so only the hash tells it.
TEST(BlastallSearchCache, AnEntryChangedAfterItWasSealedIsRefused) {
    const std::string text = cachedSearchText("key", tenPieces());
    const std::size_t firstPiece = lineStart(text, 6);
    const std::size_t counts = lineStart(text, 5);

    std::string digit = text;
    const std::size_t start = digit.find("\t3994467\t", firstPiece) + 1;
    digit[start] = '5';
    std::string bit = text;
    const std::size_t base = bit.find("AATGAGTGG", firstPiece);
    bit[base] ^= 0x02; // A becomes C
    // Eight of the ten pieces gone and the count saying two.
    std::string dropped = text.substr(0, counts) + "2\t64444167\t2\n" +
                          text.substr(firstPiece, lineStart(text, 8) - firstPiece) +
                          text.substr(lineStart(text, 16));

    const struct {
        std::string text, what;
    } cases[] = {
        {digit, "one digit changed"}, {bit, "one bit flipped"}, {dropped, "eight piece lines dropped"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.text, text);
        BlastSearchResult read;
        EXPECT_FALSE(readCachedSearch(c.text, "key", read));
        EXPECT_TRUE(readCachedSearch(sealedEntry(c.text.substr(lineStart(c.text, 2))), "key", read))
            << "the change is not well formed";
    }
    BlastSearchResult read;
    EXPECT_TRUE(readCachedSearch(text, "key", read));
    EXPECT_EQ(read.hsps.size(), 10u);
}

TEST(BlastallSearchCache, StoredEntriesAreFoundAndTheOldestGoPastTheBound) {
    ScratchDir scratch("search-cache");
    const SearchCache cache(scratch.file("cache"));
    BlastSearchResult found;
    EXPECT_FALSE(cache.find("never stored", found));
    std::string error;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(cache.store("key " + std::to_string(i), twoPieces(), error)) << error;
        // Entries written apart in time, so the oldest are known.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(cache.find("key 4", found));
    EXPECT_EQ(found.hsps.size(), 2u);

    cache.trim(3, 1u << 20);
    EXPECT_FALSE(cache.find("key 0", found));
    EXPECT_FALSE(cache.find("key 1", found));
    EXPECT_TRUE(cache.find("key 2", found));
    EXPECT_TRUE(cache.find("key 4", found));

    const std::uintmax_t entryBytes = cachedSearchText("key 4", twoPieces()).size();
    cache.trim(100, entryBytes);
    EXPECT_TRUE(cache.find("key 4", found));
    EXPECT_FALSE(cache.find("key 3", found));
}

// A file of size bytes written long ago, holding no blocks: the trim would take it first were it an entry.
void oldSparseFile(const std::string& path, std::uintmax_t size) {
    writeFile(path, "");
    fs::resize_file(path, size);
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(24 * 365));
}

TEST(BlastallSearchCache, TheTrimRemovesOnlyTheCachesOwnEntries) {
    ScratchDir scratch("search-cache");
    const std::string folder = scratch.file("cache");
    const SearchCache cache(folder);
    std::string error;
    ASSERT_TRUE(cache.store("old", twoPieces(), error)) << error;
    const fs::path old = fs::directory_iterator(folder)->path();
    fs::last_write_time(old, fs::last_write_time(old) - std::chrono::hours(1));
    ASSERT_TRUE(cache.store("kept", twoPieces(), error)) << error;
    // Files near the entries' names, a folder, and a link named as an entry to a file outside.
    const std::vector<std::string> foreign = {"reads.bam", "0123456789abcdef.hits.bak",
                                              "0123456789ABCDEF.hits", "entry-abc", "notes"};
    oldSparseFile(folder + "/reads.bam", 270u << 20);
    for (std::size_t i = 1; i < foreign.size(); ++i)
        oldSparseFile(folder + "/" + foreign[i], 1000);
    fs::create_directory(folder + "/sub");
    oldSparseFile(scratch.file("outside.bam"), 1000);
    fs::create_symlink(scratch.file("outside.bam"), folder + "/fedcba9876543210.hits");

    cache.trim(1, SearchCache::MOST_BYTES);
    BlastSearchResult found;
    EXPECT_TRUE(cache.find("kept", found));
    EXPECT_FALSE(cache.find("old", found));
    cache.trim(0, 0);
    EXPECT_FALSE(cache.find("kept", found));
    EXPECT_FALSE(cache.find("old", found));
    for (const std::string& name : foreign)
        EXPECT_TRUE(fs::exists(folder + "/" + name)) << name;
    EXPECT_TRUE(fs::is_directory(folder + "/sub"));
    EXPECT_TRUE(fs::is_symlink(folder + "/fedcba9876543210.hits"));
    EXPECT_EQ(fs::file_size(scratch.file("outside.bam")), 1000u);
}

// A cache folder that is a link to another folder: that folder's files, its big old one and one named as an
// entry alike, are never read, replaced or removed.
TEST(BlastallSearchCache, ACacheFolderThatIsALinkIsNotFollowed) {
    ScratchDir scratch("search-cache");
    const std::string target = scratch.file("data");
    fs::create_directory(target);
    const SearchCache real(target);
    std::string error;
    ASSERT_TRUE(real.store("key", twoPieces(), error)) << error;
    const fs::path entry = fs::directory_iterator(target)->path();
    oldSparseFile(target + "/reads.bam", 270u << 20);
    fs::create_directory_symlink(target, scratch.file("cache"));

    const SearchCache linked(scratch.file("cache"));
    BlastSearchResult found;
    EXPECT_FALSE(linked.find("key", found)) << "an entry was read through the link";
    EXPECT_FALSE(linked.store("other", twoPieces(), error));
    EXPECT_NE(error.find("'" + scratch.file("cache") + "' is a symbolic link"), std::string::npos) << error;
    linked.trim();
    linked.trim(0, 0);
    EXPECT_EQ(fs::file_size(target + "/reads.bam"), 270u << 20);
    EXPECT_TRUE(fs::exists(entry));
    EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 2);
    EXPECT_TRUE(fs::is_symlink(scratch.file("cache")));
}

// What a batch could not store must be searched again, so older entries of a folder that cannot be
// written are not read either.
TEST(BlastallSearchCache, ACacheFolderThatCannotBeWrittenIsNotRead) {
    ScratchDir scratch("search-cache");
    const SearchCache cache(scratch.file("cache"));
    std::string error;
    ASSERT_TRUE(cache.store("key", twoPieces(), error)) << error;
    BlastSearchResult found;
    ASSERT_TRUE(cache.find("key", found));
    {
        UnwritableFolder locked(scratch.file("cache"));
        ASSERT_TRUE(locked.holds()) << "cannot make " << scratch.file("cache") << " unwritable";
        EXPECT_FALSE(cache.find("key", found));
        EXPECT_FALSE(cache.store("other", twoPieces(), error));
        EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    }
    EXPECT_TRUE(cache.find("key", found)) << "writable again, the entry is used";
}

} // namespace
