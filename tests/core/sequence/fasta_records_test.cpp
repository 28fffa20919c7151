// A many-record FASTA read in part through its ".fai": the same index as samtools faidx writes, bases
// across line ends, a record found by name as the run's window, and layouts that cannot be indexed.
#include "core/sequence/fasta_records.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/pipeline/shell_command.h"
#include "core/sequence/fasta_loader.h"
#include "support/scratch.h"

namespace {

// Bases of the given length cut into lines of width, each ended by lineEnd.
std::string lines(const std::string& bases, std::size_t width, const std::string& lineEnd) {
    std::string text;
    // The last line takes what is left, since substr stops at the end of the bases: 250 bases at
    // width 60 give four lines of 60 and one of 10. Empty bases give no line at all.
    for (std::size_t at = 0; at < bases.size(); at += width)
        text += bases.substr(at, width) + lineEnd;
    return text;
}

TEST(FastaRecords, IndexMatchesSamtoolsAndReadsAnyRecordAcrossLineEnds) {
    ScratchDir scratch("fasta-records");
    const std::string first = randomBases(250, 1), second = randomBases(61, 2), third = randomBases(1000, 3);
    // The records end in lines of 10, 1 and 20 bases (250 = 4 * 60 + 10, 61 = 60 + 1, 1000 = 14 *
    // 70 + 20), and chr3 has its own line width. A width taken from the first record for the whole
    // file would therefore misread the third.
    const std::string fasta = ">chr1 first one\n" + lines(first, 60, "\n") + ">chr2\n" +
                              lines(second, 60, "\n") + ">chr3\tthird\n" + lines(third, 70, "\n");
    const std::string path = scratch.file("genome.fa");
    writeFile(path, fasta);
    // samtools writes its index to the very path that FastaRecords uses. It is moved aside so that
    // open has to build an index of its own, and the comparison below sets two separately written
    // files against each other.
    const CommandResult samtools =
        runShellCommand("samtools faidx " + shellQuote(path) + " && mv " + shellQuote(path + ".fai") + " " +
                            shellQuote(scratch.file("samtools.fai")),
                        "samtools faidx");
    ASSERT_TRUE(samtools.ok()) << samtools.failure;

    std::optional<FastaRecords> records = FastaRecords::open(path);
    ASSERT_TRUE(records.has_value());
    // The whole files are compared as text, so names, lengths, offsets, line widths and separators
    // must agree to the byte.
    EXPECT_EQ(readFile(path + ".fai"), readFile(scratch.file("samtools.fai")));
    ASSERT_EQ(records->size(), 3u);
    // Records are counted from 0, but bases from 1 with both ends included, so 1 to 250 is the
    // whole record.
    EXPECT_EQ(records->bases(0, 1, 250), first);
    // Line one of chr1 holds bases 1 to 60, so 55 to 66 takes six bases from each side of the line
    // end. In the zero-based string that is 12 bases from 54.
    EXPECT_EQ(records->bases(0, 55, 66), first.substr(54, 12)) << "across a line end";
    // The range is cut at base 61, the record's last. What remains is bases 60 and 61, which also
    // lie on two lines; nothing of chr3 may follow.
    EXPECT_EQ(records->bases(1, 60, 70), second.substr(59)) << "past the record's end";
    EXPECT_EQ(records->bases(2, 991, 1000), third.substr(990));
    // Only records 0 to 2 exist. A record number past the last gives an empty string, not a
    // failure.
    EXPECT_EQ(records->bases(3, 1, 10), "");

    // Opened again, from the saved index.
    std::optional<FastaRecords> again = FastaRecords::open(path);
    ASSERT_TRUE(again.has_value());
    // Base 1 of the third record depends on its stored offset, so a saved index that was read back
    // wrongly would show here.
    EXPECT_EQ(again->bases(2, 1, 5), third.substr(0, 5));
}

TEST(FastaRecords, ARecordFoundByNameGivesTheRunsWindow) {
    ScratchDir scratch("fasta-records");
    const std::string first = randomBases(300, 4), second = randomBases(500, 5), third = randomBases(421, 6);
    const std::string path = scratch.file("genome.fa");
    // The first header carries the second record's name in its description, so a search through
    // whole header lines would answer 0 for chr2. The three line widths differ, and 13 makes even
    // a short window cross several line ends.
    writeFile(path, ">chr1 chr2 named in a description\n" + lines(first, 60, "\n") + ">chr2\n" +
                        lines(second, 13, "\n") + ">chr3\tlast\n" + lines(third, 77, "\n"));
    std::optional<FastaRecords> records = FastaRecords::open(path);
    ASSERT_TRUE(records.has_value());
    EXPECT_EQ(records->find("chr2"), std::optional<long>(1)) << "a name, not a word of a description";
    EXPECT_EQ(records->find("chr3"), std::optional<long>(2));
    // A name must match whole: these are a prefix of all three names, a name with its description
    // still attached, a word of a description, and the empty string.
    for (const char* missing : {"chr", "chr3\tlast", "last", ""})
        EXPECT_FALSE(records->find(missing).has_value()) << missing;

    // Starts here count from 0, unlike the positions given to bases(). The offset is the start
    // after clamping. Clamping does not shorten the window: start -20 with length 30 still gives
    // 30 bases, from 0 to 29, while start 400 with length 100 gives only the 21 bases left of 421.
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
        // No case expects 7, so an offset that the call left untouched would be noticed, also
        // where 0 is expected.
        loader.offset = 7;
        // The capture is closed right after the load and before the checks, so the text compared
        // below is only what loading printed.
        testing::internal::CaptureStdout();
        loader.loadFastaRecord(*records, c.record, c.start, c.length);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(loader.getSequence(), c.window);
        EXPECT_EQ(loader.offset, c.offset);
        // The header is made from the index's name alone, so the description is gone: record 2
        // gives ">chr3", not ">chr3\tlast".
        EXPECT_EQ(loader.getHeader(), ">" + records->index(c.record).name);
        // The printed line shows the clamped start but the length as it was asked for: the whole
        // first record prints "(0,-1)", and the window cut at the record's end still prints
        // "(400,100)".
        EXPECT_EQ(printed, "fasta loading " + path + " record " + records->index(c.record).name + " (" +
                               std::to_string(c.offset) + "," + std::to_string(c.length) + ")\n");
    }
}

TEST(FastaRecords, LayoutsThatCannotBeIndexedAreRefusedSayingWhy) {
    const struct {
        const char* what;
        std::string text;
        std::string why;
    } cases[] = {
        {"bases before any header", "ACGT\n>a\nACGT\n", "it holds bases before its first header line"},
        {"a record without bases", ">a\n>b\nACGT\n", "its record 'a' (line 1) holds no bases"},
        {"a last record without bases", ">a\nACGT\n>b\n", "its record 'b' (line 3) holds no bases"},
        {"a longer line after a shorter one", ">a\nACGT\nACGTA\n",
         "its lines differ in length: line 3 holds 5 bases, the lines before it in record 'a' 4, so its "
         "bases "
         "cannot be read through a .fai index: rewrap it to lines of one length (e.g. seqkit seq -w 60)"},
        {"a line after the record's short last line", ">b\nAC\n>a\nACGT\nAC\nACGT\n",
         "its lines differ in length: line 5 of record 'a' holds fewer bases than the lines before it but is "
         "not the record's last"},
        {"bases after an empty line", ">a\nACGT\n\nACGT\n", "line 3 of record 'a' holds fewer bases"},
        {"an empty line first", ">a\n\nACGT\n", "line 2 of record 'a' is empty, so its bases cannot be read"},
        {"another line end", ">a\nACGT\r\nACGT\nAC\n",
         "line 3 ends in another line end than the lines before it of record 'a', so its bases cannot be "
         "read "
         "through a .fai index: give all its lines one line end (e.g. dos2unix)"},
        {"nothing", "", "it holds no FASTA record"},
        {"a name given twice", ">a one\nACGT\n>b\nAC\n>a\tanother\nACGT\n",
         "two of its records are named 'a' (header lines 1 and 5): rename one"},
    };
    for (const auto& [what, text, why] : cases) {
        std::istringstream in(text);
        std::string said;
        EXPECT_FALSE(indexFastaRecords(in, said).has_value()) << what;
        // Only a part of the message is looked for, so a case can give just the words that tell
        // its fault from the others.
        EXPECT_NE(said.find(why), std::string::npos) << what << ": " << said;
    }
    // Empty lines may end a record, as they end many files.
    std::string why;
    std::istringstream trailing(">a\nACGT\nAC\n\n>b\nACG\n\n");
    const auto ended = indexFastaRecords(trailing, why);
    ASSERT_TRUE(ended.has_value());
    // The columns are name, bases, byte offset of the first base, bases per line and bytes per
    // line. Before ACG stand 3 + 5 + 3 bytes of record a, 1 for the empty line and 3 for the
    // header of b, which makes 15.
    EXPECT_EQ(formatFastaIndex((*ended)[1]), "b\t3\t15\t3\t4\n");
    std::istringstream crlf(">a\r\nACGT\r\nAC\r\n>b\r\nACG\r\n");
    const auto records = indexFastaRecords(crlf, why);
    ASSERT_TRUE(records.has_value());
    // Windows line ends take two bytes, so the offset is 4 + 6 + 4 + 4 = 18 and a line of 3 bases
    // is 5 bytes wide.
    EXPECT_EQ(formatFastaIndex((*records)[1]), "b\t3\t18\t3\t5\n");
}

TEST(FastaRecords, AFileThatIsNoFastaOrNamesARecordTwiceIsRefusedSayingWhich) {
    ScratchDir scratch("fasta-records");
    const std::string packed = scratch.file("genome.fa.gz");
    writeFile(scratch.file("genome.fa"), ">a\nACGT\n");
    // The -k option keeps genome.fa beside genome.fa.gz, the file that the second case opens.
    ASSERT_TRUE(runShellCommand("gzip -k " + shellQuote(scratch.file("genome.fa")), "gzip").ok());
    const struct {
        std::string name;
        std::string text; // empty: the file is not written (or, for genome.fa.gz, gzip wrote it)
        std::string why;
    } cases[] = {
        {"missing.fa", "", "it does not exist"},
        {"genome.fa.gz", "", "it is gzip-compressed: unpack it first (gunzip -k " + packed + ")"},
        {"no-header.fa", "ACGTACGT\nACGT\n", "its first line does not begin with '>': it is no FASTA file"},
        {"twice.fa", ">chr1\nACGT\n>chr2\nACGT\nAC\n>chr1 again\nACGT\n",
         "two of its records are named 'chr1' (header lines 1 and 6): rename one"},
        {"lengths.fa", ">chr1\nACG\nACGTA\n",
         "its lines differ in length: line 3 holds 5 bases, the lines before it in record 'chr1' 3, so its "
         "bases cannot be read through a .fai index: rewrap it to lines of one length (e.g. seqkit seq -w "
         "60)"},
    };
    for (const auto& [name, text, why] : cases) {
        const std::string path = scratch.file(name);
        if (!text.empty())
            writeFile(path, text);
        std::string said;
        EXPECT_FALSE(FastaRecords::open(path, said).has_value()) << name;
        // Unlike the test of indexFastaRecords above, the whole message must match, so open may
        // add nothing around the reason.
        EXPECT_EQ(said, why) << name;
    }
    // An index saved before names were checked (samtools writes one so) is built again, and refused.
    const std::string path = scratch.file("indexed.fa");
    writeFile(path, ">chr1\nACGT\n>chr1\nACGT\n");
    // The index is in place before open is called, so a file with a ready .fai must still have its
    // names checked.
    ASSERT_TRUE(runShellCommand("samtools faidx " + shellQuote(path), "samtools faidx").ok());
    std::string said;
    EXPECT_FALSE(FastaRecords::open(path, said).has_value());
    EXPECT_EQ(said, "two of its records are named 'chr1' (header lines 1 and 3): rename one");
    // A layout only a scan reads is counted, its names checked the same way.
    const std::string scanned = scratch.file("scanned.fa");
    writeFile(scanned, ">chr1 first\nACG\nACGTA\n>chr2\nAC\n>chr1\nACGT");
    // A refusal is told by -1 with the reason in said. The lines of 3 and 5 bases in chr1, which
    // an index could not describe, are not what is refused here.
    EXPECT_EQ(fastaRecordCount(scanned, said), -1);
    EXPECT_EQ(said, "two of its records are named 'chr1' (header lines 1 and 6): rename one");
    // The file now ends in a header with neither bases nor a line end. Indexing refuses a record
    // without bases, but the count includes it and gives 3.
    writeFile(scanned, ">chr1 first\nACG\nACGTA\n>chr2\nAC\n>chr3");
    EXPECT_EQ(fastaRecordCount(scanned, said), 3);
}

} // namespace
