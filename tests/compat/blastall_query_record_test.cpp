// Reading the query records that quorlen-blastall searches.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "compat/blastall/query_record.h"

namespace {

// In the second case the carriage returns, the empty last line and the blank inside "ac gt" are
// dropped while lower case is kept, so two lines join to "ACGTacgt". Bases without a header line
// still read, with an empty title.
TEST(BlastallQueryRecord, ReadsOneRecord) {
    const struct {
        std::string text, title, sequence;
    } cases[] = {
        {">L0\nACGTACGTAC", "L0", "ACGTACGTAC"}, // as the pipeline writes it: no final line end
        {">L0 left\r\nACGT\r\nac gt\n\n", "L0 left", "ACGTacgt"},
        {"ACGT\nACGT\n", "", "ACGTACGT"},
    };
    for (const auto& [text, title, sequence] : cases) {
        std::istringstream in(text);
        QueryRecord query;
        std::string error;
        ASSERT_TRUE(readQueryRecord(in, query, error)) << error;
        EXPECT_EQ(query.title, title);
        EXPECT_EQ(query.sequence, sequence);
    }
}

TEST(BlastallQueryRecord, RejectsEmptyOrSeveralRecords) {
    // A header followed only by an empty line holds no sequence. In the last case L0 also lacks
    // bases, but the second header decides which error is reported.
    const std::pair<std::string, std::string> cases[] = {
        {"", "no query sequence"},
        {">L0\n\n", "no query sequence"},
        {">L0\nACGT\n>L1\nACGT\n", "more than one query record"},
        {">L0\n>L1\nACGT\n", "more than one query record"},
    };
    for (const auto& [text, errorPart] : cases) {
        std::istringstream in(text);
        QueryRecord query;
        std::string error;
        EXPECT_FALSE(readQueryRecord(in, query, error)) << text;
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

    // primer2 meets the next header before any base, so the whole batch fails although its
    // neighbours are complete. The message counts records from 1 and is compared in full.
    std::istringstream gap(">primer1\nACGT\n>primer2\n>primer3\nAC\n");
    EXPECT_FALSE(readQueryRecords(gap, queries, error));
    EXPECT_EQ(error, "holds no sequence in query record 2 ('primer2')");
}

} // namespace
