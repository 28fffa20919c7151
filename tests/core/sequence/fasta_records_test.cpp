// A many-record FASTA read in part through its ".fai": the same index as samtools faidx writes, bases
// across line ends, a record found by name as the run's window, and layouts that cannot be indexed.
#include "core/sequence/fasta_records.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/sequence/fasta_loader.h"
#include "core/system/shell_command.h"
#include "support/scratch.h"

namespace {

// Bases of the given length cut into lines of width, each ended by lineEnd.
std::string lines(const std::string& bases, std::size_t width, const std::string& lineEnd) {
    std::string text;
    for (std::size_t at = 0; at < bases.size(); at += width)
        text += bases.substr(at, width) + lineEnd;
    return text;
}

TEST(FastaRecords, IndexMatchesSamtoolsAndReadsAnyRecordAcrossLineEnds) {
    ScratchDir scratch("fasta-records");
    const std::string first = randomBases(250, 1), second = randomBases(61, 2), third = randomBases(1000, 3);
    const std::string fasta = ">chr1 first one\n" + lines(first, 60, "\n") + ">chr2\n" +
                              lines(second, 60, "\n") + ">chr3\tthird\n" + lines(third, 70, "\n");
    const std::string path = scratch.file("genome.fa");
    writeFile(path, fasta);
    const CommandResult samtools =
        runShellCommand("samtools faidx " + shellQuote(path) + " && mv " + shellQuote(path + ".fai") + " " +
                            shellQuote(scratch.file("samtools.fai")),
                        "samtools faidx");
    ASSERT_TRUE(samtools.ok()) << samtools.failure;

    std::optional<FastaRecords> records = FastaRecords::open(path);
    ASSERT_TRUE(records.has_value());
    EXPECT_EQ(readFile(path + ".fai"), readFile(scratch.file("samtools.fai")));
    ASSERT_EQ(records->size(), 3u);
    EXPECT_EQ(records->bases(0, 1, 250), first);
    EXPECT_EQ(records->bases(0, 55, 66), first.substr(54, 12)) << "across a line end";
    EXPECT_EQ(records->bases(1, 60, 70), second.substr(59)) << "past the record's end";
    EXPECT_EQ(records->bases(2, 991, 1000), third.substr(990));
    EXPECT_EQ(records->bases(3, 1, 10), "");

    // Opened again, from the saved index.
    std::optional<FastaRecords> again = FastaRecords::open(path);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->bases(2, 1, 5), third.substr(0, 5));
}

TEST(FastaRecords, ARecordFoundByNameGivesTheRunsWindow) {
    ScratchDir scratch("fasta-records");
    const std::string first = randomBases(300, 4), second = randomBases(500, 5), third = randomBases(421, 6);
    const std::string path = scratch.file("genome.fa");
    writeFile(path, ">chr1 chr2 named in a description\n" + lines(first, 60, "\n") + ">chr2\n" +
                        lines(second, 13, "\n") + ">chr3\tlast\n" + lines(third, 77, "\n"));
    std::optional<FastaRecords> records = FastaRecords::open(path);
    ASSERT_TRUE(records.has_value());
    EXPECT_EQ(records->find("chr2"), std::optional<long>(1)) << "a name, not a word of a description";
    EXPECT_EQ(records->find("chr3"), std::optional<long>(2));
    for (const char* missing : {"chr", "chr3\tlast", "last", ""})
        EXPECT_FALSE(records->find(missing).has_value()) << missing;

    const struct {
        long record;
        int start, length;
        std::string window;
        int offset;
    } cases[] = {
        {1, 10, 50, second.substr(10, 50), 10},  // across several 13-base lines
        {2, 70, 100, third.substr(70, 100), 70}, // across a 77-base line end
        {2, 400, 100, third.substr(400), 400},   // past the record's end: shorter, nothing of another record
        {1, -20, 30, second.substr(0, 30), 0},   // a start before the record's: clamped
        {1, 500, 10, "", 500},                   // at the end: empty
        {0, 0, -1, first, 0},                    // a negative length: to the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("record " + std::to_string(c.record) + " from " + std::to_string(c.start));
        fastaLoader loader;
        loader.offset = 7;
        testing::internal::CaptureStdout();
        loader.loadFastaRecord(*records, c.record, c.start, c.length);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(loader.getSequence(), c.window);
        EXPECT_EQ(loader.offset, c.offset);
        EXPECT_EQ(loader.getHeader(), ">" + records->index(c.record).name);
        EXPECT_EQ(printed, "fasta loading " + path + " record " + records->index(c.record).name + " (" +
                               std::to_string(c.offset) + "," + std::to_string(c.length) + ")\n");
    }
}

TEST(FastaRecords, LayoutsThatCannotBeIndexedAreRefused) {
    const std::pair<const char*, std::string> cases[] = {
        {"bases before any header", "ACGT\n>a\nACGT\n"},
        {"a record without bases", ">a\n>b\nACGT\n"},
        {"a last record without bases", ">a\nACGT\n>b\n"},
        {"a longer line after a shorter one", ">a\nACGT\nACGTA\n"},
        {"a line after the record's short last line", ">a\nACGT\nAC\nACGT\n"},
        {"bases after an empty line", ">a\nACGT\n\nACGT\n"},
        {"nothing", ""},
    };
    for (const auto& [what, text] : cases) {
        std::istringstream in(text);
        EXPECT_FALSE(indexFastaRecords(in).has_value()) << what;
    }
    // Empty lines may end a record, as they end many files.
    std::istringstream trailing(">a\nACGT\nAC\n\n>b\nACG\n\n");
    const auto ended = indexFastaRecords(trailing);
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(formatFastaIndex((*ended)[1]), "b\t3\t15\t3\t4\n");
    std::istringstream crlf(">a\r\nACGT\r\nAC\r\n>b\r\nACG\r\n");
    const auto records = indexFastaRecords(crlf);
    ASSERT_TRUE(records.has_value());
    EXPECT_EQ(formatFastaIndex((*records)[1]), "b\t3\t18\t3\t5\n");
}

} // namespace
