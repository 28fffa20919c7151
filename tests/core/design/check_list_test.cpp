// The list quorlen-check reads: columns found by the header in any order and case, probes optional, blank
// and comment lines skipped, lines without both primers bad by line and name, a list with no header refused.
#include "core/design/check_list.h"

#include <gtest/gtest.h>

namespace {

// line|name|left|right|probe, then each bad line, so a failure shows the whole list.
std::vector<std::string> described(const CheckList& list) {
    std::vector<std::string> lines;
    for (const ListedPair& pair : list.pairs)
        lines.push_back(std::to_string(pair.line) + "|" + pair.name + "|" + pair.left + "|" + pair.right +
                        "|" + pair.probe);
    // Bad lines come after all pairs, whatever their place in the list, and the expected texts are
    // written in that order.
    for (const BadCheckLine& bad : list.bad)
        lines.push_back("bad " + std::to_string(bad.line) + "|" + bad.name + "|" + bad.reason);
    return lines;
}

TEST(CheckList, FindsColumnsByTheHeader) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"plain, last line unended",
         "name\tleft\tright\np1\tACGTACGTACGT\tTTGGCCAATTGG",
         {"2|p1|ACGTACGTACGT|TTGGCCAATTGG|"}},
        {"other order and case, a probe, an extra column, CRLF, comments and blank lines",
         "# ordered 2026\r\n\r\nRight\tNote\tLeft\tProbe\tName\r\nTTTT\tany\tAAAA\tCCCC\tp2\r\n \r\n# "
         "done\r\n",
         {"4|p2|AAAA|TTTT|CCCC"}},
        {"blanks around cells", "name\tleft\tright\n p3 \t ACGT \t GGCC \n", {"2|p3|ACGT|GGCC|"}},
        {"no name column: pairs named by their lines elsewhere",
         "left\tright\nAAAA\tCCCC\n",
         {"2||AAAA|CCCC|"}},
        {"a line without its right or left primer",
         "name\tleft\tright\tprobe\np4\tAAAA\n\t\tCCCC\tGGGG\np5\tAAAA\t\tTTTT\n",
         {"bad 2|p4|no right primer", "bad 3||no left primer", "bad 4|p5|no right primer"}},
    };
    for (const auto& c : cases) {
        CheckList list;
        std::string error;
        // Bad lines do not make the parse fail: the last case returns true with no pairs and three
        // bad entries.
        ASSERT_TRUE(parseCheckList(c.text, list, error)) << c.name << ": " << error;
        EXPECT_EQ(described(list), c.expected) << c.name;
    }
}

TEST(CheckList, RefusesAListWhoseHeaderNamesNoPrimers) {
    // The first line that is neither blank nor a comment is taken as the header. A list that
    // starts with its data thus has "p1" read as a column name and is told that "left" is missing,
    // the first of the two columns looked for.
    const struct {
        std::string text;
        const char* said;
    } cases[] = {
        {"", "it holds no header line"},
        {"# only a comment\n\n", "it holds no header line"},
        {"p1\tACGTACGTACGT\tTTGGCCAATTGG\n", "the header (line 1) names no \"left\" column"},
        {"# pairs\nname\tleft\tprobe\np1\tAAAA\tCCCC\n", "the header (line 2) names no \"right\" column"},
    };
    for (const auto& c : cases) {
        CheckList list;
        std::string error;
        EXPECT_FALSE(parseCheckList(c.text, list, error)) << c.text;
        // rfind from position 0 tests for a prefix, so the message may go on after the expected
        // words.
        EXPECT_EQ(error.rfind(c.said, 0), 0u) << error;
    }
}

TEST(CheckList, LabelsAPairByNameAndLine) {
    EXPECT_EQ(checkedPairLabel({4, "rs12", "A", "C", ""}), "rs12 (line 4)");
    EXPECT_EQ(checkedPairLabel({4, "", "A", "C", ""}), "line 4");
    EXPECT_EQ(checkedPairLabel({0, "", "A", "C", ""}), "the pair");
}

} // namespace
