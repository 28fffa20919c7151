// The cache of searches quorlen-blastall keeps: entries read back exactly, refused when foreign or cut
// short, and the oldest removed past the bound.
#include "compat/blastall/search_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

// A result whose values are hard to keep in a text entry: a tab inside one title, another title
// that is empty, and an e-value of 3.9e-300, near the lower end of a double's range. The second
// piece lies on the minus strand, so its subject start, 2015, is greater than its end, 2002.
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

// Gives the entry as a string, so that tests can cut or alter it and take its size without
// touching a file.
std::string entryText(const std::string& key, const BlastSearchResult& result) {
    std::ostringstream out;
    writeCachedSearch(out, key, result);
    return out.str();
}

// The key holds a line end, so the reader cannot take the key to be one line; it has to go by the
// key length written before it.
TEST(BlastallSearchCache, AnEntryReadsBackExactly) {
    const BlastSearchResult written = twoPieces();
    std::istringstream in(entryText("key\nwith lines", written));
    BlastSearchResult read;
    ASSERT_TRUE(readCachedSearch(in, "key\nwith lines", read));
    EXPECT_EQ(read.programVersion, written.programVersion);
    EXPECT_EQ(read.databaseLetters, written.databaseLetters);
    ASSERT_EQ(read.hsps.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const BlastHsp &a = read.hsps[i], &b = written.hsps[i];
        EXPECT_EQ(a.subjectOrdinal, b.subjectOrdinal);
        EXPECT_EQ(a.subjectTitle, b.subjectTitle);
        // Plain equality without a tolerance: both doubles must come back as the same value, not
        // merely close to it.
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
    const std::string text = entryText("key", twoPieces());
    // The first piece's line follows the header, key length, key, version and counts.
    std::size_t firstPiece = 0;
    // Each pass moves past one line end, so after five passes firstPiece is the offset of the
    // sixth line. This holds because the key "key" is a single line; a key with a line end in it
    // would need one more pass.
    for (int line = 0; line < 5; ++line)
        firstPiece = text.find('\n', firstPiece) + 1;
    const std::string letterInNumber = text.substr(0, firstPiece) + "x" + text.substr(firstPiece);
    const struct {
        std::string text, key, what;
    } cases[] = {
        {text, "other", "another key"},
        {text, "kez", "another key of the same length"},
        {text.substr(0, text.size() - 4), "key", "cut before its end line"},
        {text.substr(0, text.rfind('\n', text.size() - 6)), "key", "cut inside a piece"},
        {"quorlen-blast-cache 0" + text.substr(text.find('\n')), "key", "another format"},
        {"", "key", "empty"},
        {letterInNumber, "key", "a letter in a piece's number"},
    };
    // "kez" is as long as "key", so comparing lengths is not enough to refuse it. For the cut
    // inside a piece, the backward search starts six characters from the end: with an end line of
    // four characters, the line end before it is five from the end and is passed over, so the last
    // piece loses its last line.
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        BlastSearchResult read;
        EXPECT_FALSE(readCachedSearch(in, c.key, read)) << c.what;
    }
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

    // Five entries are stored and three may stay, so "key 0" and "key 1" go. The byte bound of 1
    // MiB is far above what these small entries need, which leaves the count alone to decide.
    cache.trim(3, 1u << 20);
    EXPECT_FALSE(cache.find("key 0", found));
    EXPECT_FALSE(cache.find("key 1", found));
    EXPECT_TRUE(cache.find("key 2", found));
    EXPECT_TRUE(cache.find("key 4", found));

    // Now the count of 100 cannot matter and the bytes decide. The keys are equally long and the
    // results equal, so the entries are of one size and the bound has room for exactly one. The
    // newest must stay, which means that a total equal to the bound is still allowed.
    const std::uintmax_t entryBytes = entryText("key 4", twoPieces()).size();
    cache.trim(100, entryBytes);
    EXPECT_TRUE(cache.find("key 4", found));
    EXPECT_FALSE(cache.find("key 3", found));
}

} // namespace
