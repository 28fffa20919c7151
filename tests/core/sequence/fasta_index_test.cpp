// The ".fai" index beside a contig: windows read by seeking equal the scanned ones, the index is rebuilt
// when stale or built from another content than its record of the contig says, and layouts it cannot
// describe are scanned.
#include "core/sequence/fasta_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/stat.h>

#include "core/sequence/fasta_loader.h"
#include "core/system/source_identity.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

// The window as the loader gives it, its "fasta loading" line swallowed.
std::string window(const std::string& path, int start, int length) {
    fastaLoader loader;
    testing::internal::CaptureStdout();
    loader.loadFastaFile(path, start, length);
    testing::internal::GetCapturedStdout();
    return loader.getSequence();
}

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Windows at the start, across line ends, at the end and past it, each against the joined bases.
void expectWindowsOf(const std::string& path, const std::string& bases) {
    const int n = static_cast<int>(bases.size());
    const std::vector<std::pair<int, int>> windows = {{0, 1},     {0, 25},     {3, 10}, {9, 2},     {10, 10},
                                                      {n - 3, 3}, {n - 2, 50}, {n, 5},  {n + 7, 5}, {4, 0}};
    for (const auto& w : windows)
        EXPECT_EQ(window(path, w.first, w.second), bases.substr(std::min(w.first, n), w.second))
            << path << " window " << w.first << "+" << w.second;
    EXPECT_EQ(window(path, 12, -7), bases.substr(12)) << "negative length takes the rest";
}

TEST(FastaIndex, IndexableLayoutsGiveTheScannedWindowsAndASamtoolsIndex) {
    ScratchDir dir("fasta-index");
    const std::string bases = "ACGTACGTACGGGGGCCCCCTTAAnnxyA"; // 29 characters, taken verbatim
    struct Layout {
        const char* name;
        std::string text;
        std::string index;
    };
    const std::vector<Layout> layouts = {
        {"lf.fa", ">c1 some words\nACGTACGTAC\nGGGGGCCCCC\nTTAAnnxyA\n", "c1\t29\t15\t10\t11\n"},
        {"crlf.fa", ">c1\r\nACGTACGTAC\r\nGGGGGCCCCC\r\nTTAAnnxyA\r\n", "c1\t29\t5\t10\t12\n"},
        {"unended.fa", ">c1\tx\nACGTACGTAC\nGGGGGCCCCC\nTTAAnnxyA", "c1\t29\t6\t10\t11\n"},
        {"one-line.fa", ">c1\nACGTACGTACGGGGGCCCCCTTAAnnxyA\n", "c1\t29\t4\t29\t30\n"},
        {"one-line-unended.fa", ">c1\nACGTACGTACGGGGGCCCCCTTAAnnxyA", "c1\t29\t4\t29\t30\n"},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const std::string path = dir.file(layout.name);
        writeFile(path, layout.text);
        expectWindowsOf(path, bases);
        EXPECT_EQ(readFile(path + ".fai"), layout.index);
        // Loaded again through the saved index.
        expectWindowsOf(path, bases);
    }
}

TEST(FastaIndex, LayoutsAnIndexCannotDescribeAreScannedAndLeaveNoIndex) {
    ScratchDir dir("fasta-index");
    const std::vector<std::pair<std::string, std::string>> layouts = {
        {">c1\nACG\nACGTA\n", "ACGACGTA"},         // a longer line after a shorter one
        {">c1\nACGT\n\nACGT\n", "ACGTACGT"},       // an empty line
        {">c1\nACGT\n>c2\nACGT\n", "ACGT"},        // a second header ends the first record
        {">c1\nAC\rGT\nACGTA\n", "ACGTACGTA"},     // a lone carriage return
        {">c1\nACGT\r\nACGT\nAC\n", "ACGTACGTAC"}, // mixed line ends
        {">c1", ""},                               // no line end after the header
    };
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        SCOPED_TRACE(i);
        std::istringstream in(layouts[i].first);
        EXPECT_FALSE(indexFastaLayout(in));
        const std::string path = dir.file("odd" + std::to_string(i) + ".fa");
        writeFile(path, layouts[i].first);
        EXPECT_EQ(window(path, 1, 6),
                  layouts[i].second.substr(std::min<std::size_t>(1, layouts[i].second.size()), 6));
        EXPECT_FALSE(exists(path + ".fai"));
    }
}

TEST(FastaIndex, StaleOrForeignIndexIsRebuiltAndAnUnwritableOneIsNotNeeded) {
    ScratchDir dir("fasta-index");
    const std::string path = dir.file("c.fa");
    writeFile(path, ">c1\nAAAAACCCCC\nGGGGG\n");
    EXPECT_EQ(window(path, 8, 4), "CCGG");
    const auto indexed = fs::last_write_time(path + ".fai");

    // A different size is noticed even when the contig looks older than the index.
    writeFile(path, ">c1\nTTTTTTTTTTTTTTTT\nAAAA\n");
    fs::last_write_time(path, indexed - std::chrono::hours(1));
    EXPECT_EQ(window(path, 14, 4), "TTAA");
    EXPECT_EQ(readFile(path + ".fai"), "c1\t20\t4\t16\t17\n");

    // The same size, written after the index.
    writeFile(path, ">c1\nGGGGGGGGGGGGGGGG\nCCCC\n");
    fs::last_write_time(path, fs::last_write_time(path + ".fai") + std::chrono::seconds(1));
    EXPECT_EQ(window(path, 14, 4), "GGCC");

    // An index of some other file, newer than the contig: not trusted.
    writeFile(path + ".fai", "c1\t8\t4\t4\t5\nc2\t8\t18\t4\t5\n");
    fs::last_write_time(path + ".fai", fs::last_write_time(path) + std::chrono::seconds(5));
    EXPECT_EQ(window(path, 14, 4), "GGCC");

    // An index that cannot be written still serves this load.
    fs::remove(path + ".fai");
    fs::create_directory(path + ".fai");
    EXPECT_EQ(window(path, 15, 3), "GCC");
    EXPECT_TRUE(fs::is_directory(path + ".fai"));
}

TEST(FastaIndex, AnIndexIsTakenOnlyWhileItsRecordSaysTheContigIsTheOneItWasBuiltFrom) {
    ScratchDir dir("fasta-index");
    const std::string path = dir.file("c.fa"), fai = path + ".fai", record = path + ".fai.source";
    writeFile(path, ">c1\nAAAAAAAA\nCCCCCCCC\n");
    EXPECT_EQ(window(path, 5, 6), "AAACCC");
    std::string error;
    const std::optional<SourceIdentity> built =
        parseSourceIdentity(readFile(record).substr(0, readFile(record).find('\n')));
    ASSERT_TRUE(built) << readFile(record);
    EXPECT_EQ(built->contentHash, contentHashOf(path, error));

    // Edited with its size and time kept, in lines of another length: the old index would still fit.
    const std::string bases = "ACGTACGTACGTACG";
    const auto time = fs::last_write_time(path);
    writeFile(path, ">c1\nACGTACG\nTACGTAC\nG\n");
    fs::last_write_time(path, time);
    testing::internal::CaptureStderr();
    expectWindowsOf(path, bases);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              path + " changed since its index was built: rebuilding its .fai\n");
    EXPECT_EQ(readFile(fai), "c1\t15\t4\t7\t8\n");

    // An index without its record, as an older version left it: rebuilt quietly, and given one.
    fs::remove(record);
    writeFile(fai, "c1\t16\t4\t8\t9\n");
    testing::internal::CaptureStderr();
    expectWindowsOf(path, bases);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(readFile(fai), "c1\t15\t4\t7\t8\n");
    EXPECT_TRUE(exists(record));

    // A record that cannot be written: the window is read through the index kept in memory, and a
    // warning names the file.
    fs::remove(record);
    fs::create_directory(record);
    testing::internal::CaptureStderr();
    EXPECT_EQ(window(path, 4, 3), "ACG");
    const std::string warned = testing::internal::GetCapturedStderr();
    EXPECT_NE(warned.find("warning: cannot save '" + record + "'"), std::string::npos) << warned;
}

TEST(FastaIndex, IndexTextsOtherThanOneWellFormedRecordAreRefused) {
    EXPECT_TRUE(parseFastaIndex("20\t63025520\t4\t60\t61\n"));
    EXPECT_TRUE(parseFastaIndex("c1\t29\t5\t10\t12"));
    for (const char* text : {"", "20\t63025520\t4\t60\n", "20\t63025520\t4\t60\t61\t9\n",
                             "20 63025520 4 60 61\n", "20\t63025520\t4\t60\t63\n", "20\t63025520\t4\t0\t1\n",
                             "20\t-5\t4\t60\t61\n", "a\t8\t4\t4\t5\nb\t8\t18\t4\t5\n"})
        EXPECT_FALSE(parseFastaIndex(text)) << text;
}

TEST(FastaIndex, Chromosome20WindowsEqualTheScannedBases) {
    ScratchDir dir("fasta-index");
    const std::string path = dir.file("20.fa");
    unpackChromosome20Start(path, 63025520);
    const std::string bases = fastaBases(path);
    ASSERT_EQ(bases.size(), 63025520u);
    const int n = static_cast<int>(bases.size());
    for (int start : {0, 59990, 31999899, 32000000 - 41, n - 200, n - 37}) {
        SCOPED_TRACE(start);
        EXPECT_EQ(window(path, start, 200), bases.substr(start, 200));
    }
    EXPECT_EQ(readFile(path + ".fai"), "20\t63025520\t4\t60\t61\n");
}

} // namespace
