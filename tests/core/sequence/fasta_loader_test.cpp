// Tests of loading FASTA windows and whole records, rejecting non-FASTA files, and saving in lines.
#include "core/sequence/fasta_loader.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "support/scratch.h"

namespace {

class FastaLoaderTest : public testing::Test {
protected:
    // Writes contents to name in the scratch folder and gives back its path.
    std::string scratchFile(const std::string& name, const std::string& contents) {
        const std::string path = scratch.file(name);
        writeFile(path, contents);
        return path;
    }

    // Loads and returns what the load printed on standard output.
    static std::string load(fastaLoader& loader, const std::string& path, int start, int length,
                            int& result) {
        testing::internal::CaptureStdout();
        result = loader.loadFastaFile(path, start, length);
        return testing::internal::GetCapturedStdout();
    }

    ScratchDir scratch{"quorlen-fasta"};
};

const std::string TWO_LINES = ">c1\nACGTACGTAC\nGGGGGCCCCC\n";

// A loader already holding a record, as before a save or a failed load.
fastaLoader holding(const std::string& header, const std::string& sequence) {
    fastaLoader loader;
    loader.setHeader(header);
    loader.setSequence(sequence);
    return loader;
}

struct WindowCase {
    std::string contents;
    int start;
    int length;
    std::string sequence;
    int offset;
    int shownStart;
};

TEST_F(FastaLoaderTest, WindowTakesCharactersAcrossLinesFromClampedStart) {
    const WindowCase cases[] = {
        {TWO_LINES, 3, 10, "TACGTACGGG", 3, 3},          // across the line break
        {TWO_LINES, -5, 4, "ACGT", 0, 0},                // negative start clamped, message shows 0
        {TWO_LINES, 10, 3, "GGG", 10, 10},               // start on a line's first character
        {TWO_LINES, 2, 4, "GTAC", 2, 2},                 // inside one line
        {TWO_LINES, 15, 10, "CCCCC", 15, 15},            // past the end: shorter
        {TWO_LINES, 20, 5, "", 20, 20},                  // starting at the end: empty
        {TWO_LINES, 57, 5, "", 57, 57},                  // starting past the end: empty
        {TWO_LINES, 4, 0, "", 4, 4},                     // zero length
        {TWO_LINES, 5, -1, "CGTACGGGGGCCCCC", 5, 5},     // negative length: to the end
        {">c1\nAC\n\nGT\n", 1, 2, "CG", 1, 1},           // empty lines contribute nothing
        {">c1\r\nACGT\r\nGGCC\r\n", 3, 4, "TGGC", 3, 3}, // CR LF ends count as line ends
        {">c1\nACGT", 2, 5, "GT", 2, 2},                 // no line end at the end of the file
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.contents + " start " + std::to_string(c.start) + " length " +
                     std::to_string(c.length));
        const std::string path = scratchFile("window.fa", c.contents);
        fastaLoader loader;
        int result = 0;
        const std::string printed = load(loader, path, c.start, c.length, result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(loader.getSequence(), c.sequence);
        EXPECT_EQ(loader.offset, c.offset);
        EXPECT_EQ(printed, "fasta loading " + path + " (" + std::to_string(c.shownStart) + "," +
                               std::to_string(c.length) + ")\n");
    }
}

TEST_F(FastaLoaderTest, WindowKeepsHeaderAndMapsPositions) {
    const std::string path = scratchFile("c1.fa", TWO_LINES);
    fastaLoader loader;
    int result = 0;
    load(loader, path, 3, 10, result);
    EXPECT_EQ(loader.getHeader(), ">c1");
    EXPECT_EQ(loader.local2Global(0), 3);
    EXPECT_EQ(loader.global2Local(3), 0);
    EXPECT_EQ(loader.global2Local(1), -2);
}

TEST(FastaPositions, MappingClampsPositionsBeyondTheIntRange) {
    fastaLoader loader;
    loader.offset = 19849;
    const struct {
        int position, global, local;
    } cases[] = {
        {5, 19854, -19844},
        {INT_MAX, INT_MAX, INT_MAX - 19849},
        {INT_MIN, INT_MIN + 19849, INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loader.local2Global(c.position), c.global) << c.position;
        EXPECT_EQ(loader.global2Local(c.position), c.local) << c.position;
    }
}

TEST_F(FastaLoaderTest, WholeRecordJoinsLinesSilentlyAndResetsOffset) {
    const std::string path = scratchFile("c1.fa", TWO_LINES);
    fastaLoader loader;
    int result = 0;
    load(loader, path, 3, 10, result);
    const std::string printed = load(loader, path, -1, -1, result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(loader.offset, 0);
    EXPECT_EQ(loader.getHeader(), ">c1");
    EXPECT_EQ(loader.getSequence(), "ACGTACGTACGGGGGCCCCC");
}

TEST_F(FastaLoaderTest, WholeRecordDropsCarriageReturns) {
    const std::string path = scratchFile("crlf.fa", ">c1 contig\r\nACGT\r\nGG\r\n");
    fastaLoader loader;
    int result = 0;
    load(loader, path, -1, -1, result);
    EXPECT_EQ(loader.getHeader(), ">c1 contig");
    EXPECT_EQ(loader.getSequence(), "ACGTGG");
}

struct RecordCase {
    std::string name;
    std::string contents;
    int start;
    int length;
    std::string sequence; // the window, never reaching into the next record
    long long firstLength;
    long records;
};

// The first record ends at the next header line, whether the window is read by scanning or by seeking.
TEST_F(FastaLoaderTest, FirstRecordEndsAtTheNextHeader) {
    // A first record of one line that ends exactly at a read block's end, so the next header begins a block.
    const std::string blockLine(65535, 'C');
    const RecordCase cases[] = {
        {"window runs on past the record's end", ">a\nACGT\nAC\n>b\nGGGG\n", 2, 10, "GTAC", 6, 2},
        {"window starting at the record's end", ">a\nACGT\nAC\n>b\nGGGG\n", 6, 4, "", 6, 2},
        {"whole record", ">a\nACGT\nAC\n>b\nGGGG\n>c\nTT\n", -1, -1, "ACGTAC", 6, 3},
        {"CR LF line ends", ">a\r\nACGT\r\n>b\r\nGG\r\n", 1, 10, "CGT", 4, 2},
        {"empty line before the next header", ">a\nAC\n\n>b\nGG\n", 0, 10, "AC", 2, 2},
        {"'>' inside a line is no header", ">a\nAC>GT\n", 0, 10, "AC>GT", 5, 1},
        {"header at a read block's start", ">a\n" + blockLine + "\n>b\nGGGG\n", 65530, 10, "CCCCC", 65535, 2},
        {"one record, read by seeking", ">a\nACGT\nAC\n", 2, 10, "GTAC", 6, 1},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratchFile("records.fa", c.contents);
        fastaLoader loader;
        int result = 0;
        load(loader, path, c.start, c.length, result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(loader.getHeader(), ">a");
        EXPECT_EQ(loader.getSequence(), c.sequence);
        EXPECT_EQ(fastaRecordLength(path), c.firstLength);
        std::string why;
        EXPECT_EQ(fastaRecordCount(path, why), c.records);
        std::filesystem::remove(path + ".fai");
    }
    std::string why;
    EXPECT_EQ(fastaRecordCount(scratch.file("missing.fa"), why), 0);
}

TEST_F(FastaLoaderTest, WindowSpanningReadBlocksOfALongLine) {
    // A one-line record longer than the reader's blocks, with windows before, across and after block edges.
    std::string bases;
    for (int i = 0; i < 200000; ++i)
        bases += "ACGT"[(i * 7 + i / 13) % 4];
    const std::string path = scratchFile("long.fa", ">long\n" + bases + "\n");
    for (int start : {0, 65530, 65536, 131070, 199990}) {
        SCOPED_TRACE(start);
        fastaLoader loader;
        int result = 0;
        load(loader, path, start, 20, result);
        EXPECT_EQ(loader.getSequence(), bases.substr(start, 20));
    }
}

TEST_F(FastaLoaderTest, RejectedFileLeavesContentsUntouched) {
    const std::string paths[] = {scratchFile("plain.txt", "ACGT\n>c1\nGGGG\n"), scratchFile("empty.fa", ""),
                                 scratch.file("missing.fa")};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        fastaLoader loader = holding(">before", "TTTT");
        loader.offset = 7;
        int result = 1;
        const std::string printed = load(loader, path, 0, 2, result);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(printed, "");
        EXPECT_EQ(loader.getHeader(), ">before");
        EXPECT_EQ(loader.getSequence(), "TTTT");
        EXPECT_EQ(loader.offset, 7);
    }
}

TEST_F(FastaLoaderTest, MissingEntriesReadEmpty) {
    fastaLoader loader;
    EXPECT_EQ(loader.getHeader(), "");
    EXPECT_EQ(loader.getSequence(), "");
    EXPECT_EQ(loader.offset, 0);
}

// A contig held on one line of several megabytes: windows near both ends come out exact.
TEST_F(FastaLoaderTest, WindowsOfLongSingleLineRecord) {
    std::string contig;
    const int size = 6 * 1024 * 1024;
    contig.reserve(size);
    for (int i = 0; i < size; ++i)
        contig += "ACGT"[(i * 7 + i / 1009) % 4];
    const std::string path = scratchFile("long.fa", ">chrLong\n" + contig + "\n");
    for (const int start : {0, 1234, size - 5000, size - 150}) {
        SCOPED_TRACE(start);
        fastaLoader loader;
        int result = 0;
        load(loader, path, start, 200, result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(loader.getHeader(), ">chrLong");
        EXPECT_EQ(loader.getSequence(), contig.substr(start, 200));
    }
}

struct SaveCase {
    std::string sequence;
    int width;
    std::string written;
};

TEST_F(FastaLoaderTest, SaveWritesSequenceInLinesOfWidth) {
    const SaveCase cases[] = {
        {"ACGTACGTAC", 4, ">c1\nACGT\nACGT\nAC"},
        {"ACGTAC", 3, ">c1\nACG\nTAC"},
        {"ACGTACGTAC", 60, ">c1\nACGTACGTAC"},
        {"", 4, ">c1"},
        {"ACG", 0, ">c1\nA\nC\nG"}, // widths below 1 are taken as 1
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.sequence + " width " + std::to_string(c.width));
        fastaLoader loader = holding(">c1", c.sequence);
        const std::string path = scratchFile("saved.fa", "old contents that must go\n");
        loader.saveFastaFile(path, c.width);
        EXPECT_EQ(readFile(path), c.written);
    }
}

TEST_F(FastaLoaderTest, SavedFileLoadsBack) {
    fastaLoader saved = holding(">c9 round trip", "ACGTTGCAACGTTGCAAC");
    const std::string path = scratch.file("round.fa");
    saved.saveFastaFile(path, 5);
    fastaLoader loaded;
    int result = 0;
    load(loaded, path, 4, 8, result);
    EXPECT_EQ(loaded.getHeader(), ">c9 round trip");
    EXPECT_EQ(loaded.getSequence(), "TGCAACGT");
}

TEST_F(FastaLoaderTest, SaveToUnwritablePathWritesNothing) {
    fastaLoader loader = holding(">c1", "ACGT");
    const std::string path = scratch.file("no/such/dir/out.fa");
    loader.saveFastaFile(path, 4);
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
