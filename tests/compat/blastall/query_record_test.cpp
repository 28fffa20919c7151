// Reading the query records that quorlen-blastall searches: one, or several for a batch.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "compat/blastall/query_record.h"

namespace {

TEST(BlastallQueryRecord, ReadsOneRecord) {
    // Line ends and the space within "ac gt" are dropped while the case of the bases stays, giving
    // ACGTacgt. The title is the whole line after ">", spaces included. Bases without a title line
    // still make one record, with an empty title.
    const struct {
        std::string text, title, sequence;
    } cases[] = {
        {">L0\nACGTACGTAC", "L0", "ACGTACGTAC"}, // as the pipeline writes it: no final line end
        {">L0 left\r\nACGT\r\nac gt\n\n", "L0 left", "ACGTacgt"},
        {"ACGT\nACGT\n", "", "ACGTACGT"},
    };
    for (const auto& [text, title, sequence] : cases) {
        std::istringstream in(text);
        std::vector<QueryRecord> queries;
        std::string error;
        ASSERT_TRUE(readQueryRecords(in, queries, error)) << error;
        ASSERT_EQ(queries.size(), 1u);
        EXPECT_EQ(queries[0].title, title);
        EXPECT_EQ(queries[0].sequence, sequence);
    }
}

TEST(BlastallQueryRecord, RejectsEmptyRecords) {
    // A title with no bases anywhere in the input reads as no query at all. Once another record
    // follows, the message can name the empty one by number and title.
    const std::pair<std::string, std::string> cases[] = {
        {"", "no query sequence"},
        {">L0\n\n", "no query sequence"},
        {">L0\n>L1\nACGT\n", "no sequence in query record 1 ('L0')"},
    };
    for (const auto& [text, errorPart] : cases) {
        std::istringstream in(text);
        std::vector<QueryRecord> queries;
        std::string error;
        EXPECT_FALSE(readQueryRecords(in, queries, error)) << text;
        EXPECT_NE(error.find(errorPart), std::string::npos) << error;
    }
}

TEST(BlastallQueryRecord, ABatchFileGivesEveryRecordInOrderAndNamesOneWithoutBases) {
    std::istringstream batch(">primer1\nACGT\n>primer2\nGG\nCC\n");
    std::vector<QueryRecord> queries;
    std::string error;
    ASSERT_TRUE(readQueryRecords(batch, queries, error)) << error;
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries[1].title, "primer2");
    EXPECT_EQ(queries[1].sequence, "GGCC");

    // The same vector is passed again after a good read. Its content after the failure is not
    // checked, so this test promises nothing about it.
    std::istringstream gap(">primer1\nACGT\n>primer2\n>primer3\nAC\n");
    EXPECT_FALSE(readQueryRecords(gap, queries, error));
    // Records are numbered from 1, so primer2 is record 2.
    EXPECT_EQ(error, "holds no sequence in query record 2 ('primer2')");
}

} // namespace
