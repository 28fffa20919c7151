// Queries laid out for blastn: a spacer before each, runs padded to one total, long queries alone.
#include "compat/blastall/query_layout.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The records of a FASTA text: title and bases.
std::vector<std::pair<std::string, std::string>> recordsOf(const std::string& fasta) {
    std::vector<std::pair<std::string, std::string>> records;
    std::istringstream lines(fasta);
    for (std::string title, bases; std::getline(lines, title) && std::getline(lines, bases);)
        records.emplace_back(title, bases);
    return records;
}

TEST(BlastallQueryLayout, EachRunHoldsItsQueriesAfterSpacersAndIsPaddedToTheSameTotal) {
    const struct {
        std::vector<std::size_t> lengths;
        std::vector<std::size_t> queriesPerRun;
    } cases[] = {
        {{20}, {1}},
        {std::vector<std::size_t>(100, 20), {50, 50}},
        // 57 queries of 20 bases and their spacers fill 6840 bases: more than one run holds.
        {std::vector<std::size_t>(57, 20), {50, 7}},
        // A query too long to pad gets a run of its own, between the others.
        {{20, RUN_BASES, 20}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        std::vector<QueryRecord> queries;
        for (std::size_t length : c.lengths)
            queries.push_back({"q", std::string(length, 'A')});
        const std::vector<QueryRun> runs = layOutQueries(queries);
        ASSERT_EQ(runs.size(), c.queriesPerRun.size()) << c.lengths.size() << " queries";
        std::size_t next = 0;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            SCOPED_TRACE("run " + std::to_string(r));
            const auto records = recordsOf(runs[r].fasta);
            ASSERT_EQ(runs[r].queries.size(), c.queriesPerRun[r]);
            EXPECT_EQ(runs[r].searches, records.size());
            std::size_t total = 0;
            for (const auto& record : records)
                total += record.second.size();
            const bool longQuery = c.lengths[runs[r].queries[0]] >= RUN_BASES;
            EXPECT_EQ(total, longQuery ? RUN_BASES + SPACER_BASES : RUN_BASES);
            for (std::size_t k = 0; k < runs[r].queries.size(); ++k) {
                EXPECT_EQ(runs[r].queries[k], next++);
                EXPECT_EQ(records[searchOfQuery(k) - 1].second, std::string(SPACER_BASES, 'N'));
                EXPECT_EQ(records[searchOfQuery(k)].second, queries[runs[r].queries[k]].sequence);
            }
        }
        EXPECT_EQ(next, queries.size());
    }
}

TEST(BlastallQueryLayout, BlastnsMessagesAboutSpacersAreDropped) {
    const std::string messages =
        "Warning: [blastn] Query_1 quorlen-spacer: Could not calculate ungapped Karlin-Altschul parameters\n"
        "Warning: [blastn] Query_2 query1: something worth reading\n\n"
        "Warning: [blastn] Query_3 quorlen-spacer: Could not calculate ungapped Karlin-Altschul parameters\n";
    EXPECT_EQ(withoutSpacerMessages(messages), "Warning: [blastn] Query_2 query1: something worth reading\n");
}

} // namespace
