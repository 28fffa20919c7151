// BLAST adaptor: the regular-expression match and the reading of legacy report lines.
#include <gtest/gtest.h>

#include <sstream>

#include "core/tools/blast_adaptor.h"

namespace {

// The pattern wants digits, blanks, bases or gaps, blanks, digits. Offsets count from 0 and the
// end is one past the match: "12 ca 3" fills offsets 4 to 10, so end is 11.
TEST(PregMatchOnce, FindsTheLeftmostMatch) {
    pregMatch match = pregMatchOnce("abc 12 ca 3", "[0-9]+[ ]+[agct-]+[ ]+[0-9]+");
    EXPECT_EQ(match.start, 4);
    EXPECT_EQ(match.end, 11);
    EXPECT_EQ(match.text, "12 ca 3");
}

TEST(PregMatchOnce, NoMatchOrBadPatternGivesMinusOne) {
    EXPECT_EQ(pregMatchOnce("ACGT", "[0-9]+").start, -1);
    // The pattern "([" cannot be compiled. It must give the same result as a plain miss instead of
    // throwing, so that a caller needs to test only start.
    pregMatch bad = pregMatchOnce("abc", "([");
    EXPECT_EQ(bad.start, -1);
    EXPECT_EQ(bad.text, "");
}

hitRecordSet read(const std::string& report) {
    std::istringstream in(report);
    return readBlastReport(in);
}

TEST(BlastReport, QueryLineAndSubjectLinesBecomeHits) {
    hitRecordSet set = read("BLASTN 2.12.0+\nQuery= primer\n\n"
                            "QUERY 1    acgtacgtacgtacgtacgt 20\n"
                            "0     5531 acgtacg-acgtacgtacgt 5550\n"
                            "1     900  acgtacgtacgtacg----- 886\n");
    ASSERT_EQ(set.hits.size(), 3u);
    // The hits are ordered by their start and not by report line, so 900 comes before 5531
    // although its line is later.
    auto it = set.hits.begin();
    EXPECT_EQ(it->second.start, 1);
    EXPECT_EQ(it->second.end, 20);
    EXPECT_EQ(it->second.text, "acgtacgtacgtacgtacgt");
    ++it;
    EXPECT_EQ(it->second.start, 900);
    // An end below the start is kept as read and not swapped: 900 down to 886 is 15 bases,
    // matching the 15 letters before the five gaps.
    EXPECT_EQ(it->second.end, 886);
    ++it;
    EXPECT_EQ(it->first, 5531);
    EXPECT_EQ(it->second.text, "acgtacg-acgtacgtacgt");
}

TEST(BlastReport, LinesThatAreNotAlignmentsAreSkipped) {
    hitRecordSet set = read("0     77 acgtacgt 84\n" // before any query line
                            "QUERY 1  acgtacgt 8\n"
                            "2     10 ACGTACGT 17\n"   // upper case is not a hit
                            "                    \\\n" // insertion marks
                            "                    |\n"
                            "                    g\n"
                            "Lambda  K  H\n"
                            "3     40 acgtacgt 47\n");
    // Only the query line and the row starting at 40 remain. That row follows the insertion marks
    // and the statistics line, so skipped lines must not end the reading.
    ASSERT_EQ(set.hits.size(), 2u);
    EXPECT_EQ(set.hits.count(1), 1u);
    EXPECT_EQ(set.hits.count(40), 1u);
}

TEST(BlastReport, EqualStartsKeepTheirLineOrderAndLaterBlocksAdd) {
    hitRecordSet set = read("QUERY 1 acgt 4\n0 7 acgt 10\n1 7 acga 10\n\nQUERY 61 ttt 63\n");
    ASSERT_EQ(set.hits.size(), 4u);
    // Two rows share start 7, so the set has to hold equal keys, with acgt from the earlier line
    // first. The second QUERY line adds its hit at 61 to the four in total and replaces nothing.
    auto range = set.hits.equal_range(7);
    ASSERT_EQ(std::distance(range.first, range.second), 2);
    EXPECT_EQ(range.first->second.text, "acgt");
    EXPECT_EQ(std::next(range.first)->second.text, "acga");
    EXPECT_EQ(set.hits.count(61), 1u);
}

TEST(BlastReport, ReportWithoutQueryLineIsEmpty) {
    EXPECT_TRUE(read("***** No hits found *****\n").hits.empty());
    EXPECT_TRUE(read("").hits.empty());
}

// Each hit becomes one line of start, "->", end, ":" and text, with gaps left in the text.
TEST(BlastReport, EchoPrintsHitsInKeyOrder) {
    hitRecordSet set = read("QUERY 1 acgt 4\n0 2 a-gt 5\n");
    std::ostringstream echo;
    echoHits(set, echo);
    EXPECT_EQ(echo.str(), "1->4:acgt\n2->5:a-gt\n");
}

} // namespace

TEST(BlastCommand, TheThreadsGoLastAsDashAUnlessTheCommandNamesItsOwn) {
    const struct {
        const char* program;
        int threads;
        std::vector<std::string> tail; // the words after "-m 5"
    } cases[] = {
        {"bin/quorlen-blastall -F F", 4, {"-a", "4"}},
        {"bin/quorlen-blastall", 1, {"-a", "1"}},
        {"bin/quorlen-blastall -F F -a 2", 4, {}},
        {"bin/quorlen-blastall\t-a 2 -F F", 4, {}},
        // Only the word itself is the user's threads: -a inside another word is not.
        {"./blast-a -F F", 3, {"-a", "3"}},
    };
    // The configured command is kept word for word, options included, and arguments holds only
    // what is added to it. An empty tail means that the command's own -a wins over the thread
    // count passed in; a tab before -a separates words as a blank does.
    for (const auto& c : cases) {
        const CommandLine command = blastCommand(c.program, "q.in", "q.out", "db/x.fa", c.threads);
        EXPECT_EQ(command.configured, c.program);
        std::vector<std::string> expected = {"-p",    "blastn", "-i",      "q.in", "-o",
                                             "q.out", "-d",     "db/x.fa", "-m",   "5"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(command.arguments, expected) << c.program;
    }
}
