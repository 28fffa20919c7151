// The alignments file beside a BLAST report: read back exactly, refused when damaged.
#include "core/sequence/alignment_file.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Writes alignments to a string stream and reads them back, then feeds the reader damaged text
// that it must refuse. The reader takes the header line first and one tab-separated record per
// line after it, returning false with a message that names the offending line.
TEST(AlignmentFile, AlignmentsReadBackExactly) {
    // The second record covers gaps and a descending subject: 2016 down to 2003 is 14 positions,
    // and its 15 characters hold one gap. The trailing 7 is the query number, left at 0 in the
    // first record.
    const std::vector<QueryAlignment> written = {
        {0, 1, 20, 1001, 1020, "ACGTACGTACGTACGTACGT", "ACGTACGTACGTACGTACGT"},
        {3, 2, 15, 2016, 2003, "CGTAC-GTACGTACG", "CGTACTGTAC-TACG", 7},
    };
    std::ostringstream out;
    writeAlignments(out, written);
    std::istringstream in(out.str());
    std::vector<QueryAlignment> read;
    std::string error;
    ASSERT_TRUE(readAlignments(in, read, error)) << error;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].query, 0);
    EXPECT_EQ(read[1].query, 7);
    EXPECT_EQ(read[1].subject, 3);
    EXPECT_EQ(read[1].subjectStart, 2016);
    EXPECT_EQ(read[1].subjectEnd, 2003);
    EXPECT_EQ(read[1].querySeq, "CGTAC-GTACGTACG");
    EXPECT_EQ(read[1].subjectSeq, "CGTACTGTAC-TACG");

    // A header without records is valid, and the two alignments still in read must be cleared.
    std::istringstream none("# quorlen alignments 2\n");
    EXPECT_TRUE(readAlignments(none, read, error)) << error;
    EXPECT_TRUE(read.empty());
}

TEST(AlignmentFile, DamagedFilesAreRefusedNamingTheLine) {
    const std::string header = "# quorlen alignments 2\n";
    const std::pair<std::string, std::string> cases[] = {
        {"", "line 1 is not"},
        {"0\t0\t1\t4\t10\t13\tACGT\tACGT\n", "line 1 is not"},
        {"# quorlen alignments 1\n0\t1\t4\t10\t13\tACGT\tACGT\n", "line 1 is not"}, // an older layout
        {header + "0\t0\t1\t4\t10\t13\tACGT\n", "line 2 is not an alignment"},
        {header + "0\t0\t1\t4\t10\t13\tACGT\tACGT\textra\n", "line 2 is not an alignment"},
        {header + "0\t0\t1\t4\t10\t14\tACGT\tACGT\n", "line 2"},  // five subject positions, four bases
        {header + "-1\t0\t1\t4\t10\t13\tACGT\tACGT\n", "line 2"}, // no query before the first
        {header + "0\t0\t1\t4\t10\t13\tACGT\tACGT\nx\t0\t1\t4\t10\t13\tACGT\tACGT\n", "line 3"},
    };
    for (const auto& [text, errorPart] : cases) {
        std::istringstream in(text);
        std::vector<QueryAlignment> read;
        std::string error;
        EXPECT_FALSE(readAlignments(in, read, error)) << text;
        EXPECT_NE(error.find(errorPart), std::string::npos) << error;
    }
}

} // namespace
