// Primer3's answer to a check of primer pairs, read as the rule each pair breaks: answers as Primer3 2.6
// writes them (it returns a checked pair even when it breaks a rule; the explanation's counts tell).
#include <gtest/gtest.h>

#include <sstream>

#include "core/tools/pair_check_answer.h"

namespace {

// There is no "=" line at the end, so these settings become the head of whichever record is
// appended to them.
const std::string SETTINGS = "PRIMER_PRODUCT_SIZE_RANGE=90-290\nPRIMER_PAIR_MAX_DIFF_TM=5.0\n";

// Builds one complete record that returns its pair, whatever the explanations say. The figures are
// pasted right before the closing "=", so each of them must end with its own newline or the record
// would not be closed.
std::string record(const std::string& pairExplain, const std::string& figures = "",
                   const std::string& leftExplain = "considered 1, ok 1") {
    return "PRIMER_TASK=check_primers\nPRIMER_LEFT_EXPLAIN=" + leftExplain +
           "\nPRIMER_RIGHT_EXPLAIN=considered 1, ok 1\nPRIMER_PAIR_EXPLAIN=" + pairExplain +
           "\nPRIMER_PAIR_NUM_RETURNED=1\n" + figures + "=\n";
}

TEST(PairCheckAnswer, NamesTheRuleEachPairBreaks) {
    // A product size is held against the bound it passes: 293 > 290 or 71 < 90. With several
    // ranges no single bound applies, since 180 lies between 100-150 and 200-250, so all are
    // listed. The Tm difference has no sign: 62.3 - 57.1 gives 5.2 with the right primer higher,
    // and 60.0 - 54.96 gives 5.04 with the left one higher. The left primer's own failure is named
    // even though the pair's explanation reports no broken rule.
    const struct {
        const char* name;
        std::string answer;
        std::string rule;
    } cases[] = {
        {"passes", SETTINGS + record("considered 1, ok 1"), ""},
        {"too long a product",
         SETTINGS +
             record("considered -1, unacceptable product size 1, ok 1", "PRIMER_PAIR_0_PRODUCT_SIZE=293\n"),
         "product 293 > 290"},
        {"too short a product",
         SETTINGS +
             record("considered -1, unacceptable product size 1, ok 1", "PRIMER_PAIR_0_PRODUCT_SIZE=71\n"),
         "product 71 < 90"},
        {"several ranges",
         "PRIMER_PRODUCT_SIZE_RANGE=100-150 200-250\n" +
             record("considered -1, unacceptable product size 1, ok 1", "PRIMER_PAIR_0_PRODUCT_SIZE=180\n"),
         "product 180 outside 100-150 200-250"},
        {"no range in the settings",
         record("considered -1, unacceptable product size 1, ok 1", "PRIMER_PAIR_0_PRODUCT_SIZE=350\n"),
         "product 350 outside Primer3's product size range"},
        {"version-1 names",
         "PRIMER_DEFAULT_PRODUCT=90-290\n" +
             record("considered -1, unacceptable product size 1, ok 1", "PRIMER_PRODUCT_SIZE=300\n"),
         "product 300 > 290"},
        {"Tm difference",
         SETTINGS + record("considered 1, tm diff too large 1, ok 1",
                           "PRIMER_LEFT_0_TM=57.100\nPRIMER_RIGHT_0_TM=62.300\n"),
         "Tm difference 5.2 > 5.0"},
        // Rounded to one decimal it would read "5.0 > 5.0".
        {"Tm difference just above",
         SETTINGS + record("considered 1, tm diff too large 1, ok 1",
                           "PRIMER_LEFT_0_TM=60.000\nPRIMER_RIGHT_0_TM=54.960\n"),
         "Tm difference 5.04 > 5.0"},
        {"any complementarity", SETTINGS + record("considered 1, high any compl 1, ok 1"),
         "pair complementarity (any)"},
        {"3' end complementarity", SETTINGS + record("considered 1, high end compl 1, ok 1"),
         "pair complementarity (3' end)"},
        {"a rarer rule in Primer3's words", SETTINGS + record("considered 1, high product Tm 1, ok 1"),
         "high product Tm"},
        {"a primer of its own",
         SETTINGS + record("considered 1, ok 1", "", "considered 1, high end compl 1, ok 0"),
         "left primer: high end compl"},
        {"CR LF lines",
         "PRIMER_PRODUCT_SIZE_RANGE=90-290\r\nPRIMER_PAIR_EXPLAIN=considered -1, unacceptable "
         "product size 1, ok 1\r\nPRIMER_PAIR_0_PRODUCT_SIZE=293\r\n=\r\n",
         "product 293 > 290"},
    };
    // Each answer holds one record for one pair, so an empty rule here means a pair that passed
    // and not a pair that was left out.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream answer(c.answer);
        std::vector<CheckedPair> checked;
        std::string error;
        ASSERT_TRUE(readPairCheckAnswer(answer, 1, checked, error)) << error;
        ASSERT_EQ(checked.size(), 1u);
        EXPECT_EQ(checked[0].brokenRule, c.rule);
    }
}

// The Tm is optional for each pair: the second record gives none and must yield an empty value,
// not 0 and not the first record's 84.25.
TEST(PairCheckAnswer, KeepsEachPairsProductTmWhereTheRecordGivesOne) {
    std::istringstream answer(SETTINGS + record("considered 1, ok 1", "PRIMER_PAIR_0_PRODUCT_TM=84.2500\n") +
                              record("considered 1, ok 1") +
                              record("considered 1, ok 1", "PRIMER_PAIR_PRODUCT_TM=79.5\n"
                                                           "PRIMER_PAIR_0_PRODUCT_TM_OLIGO_TM_DIFF=20.1\n"));
    std::vector<CheckedPair> checked;
    std::string error;
    ASSERT_TRUE(readPairCheckAnswer(answer, 3, checked, error)) << error;
    ASSERT_EQ(checked.size(), 3u);
    // Exact comparison works here because 84.25 and 79.5 have exact binary forms; a figure such as
    // 84.3 would depend on how it was parsed.
    EXPECT_EQ(checked[0].productTm, 84.25);
    EXPECT_EQ(checked[1].productTm, std::nullopt);
    EXPECT_EQ(checked[2].productTm, 79.5) << "version 1 numbers no pair; a longer tag is another figure";
}

// The range is stated before the first record and again before the third. The second record has
// none of its own and must be judged by the first.
TEST(PairCheckAnswer, SettingsEchoedOnceHoldForLaterRecordsUntilSetAgain) {
    std::istringstream answer(
        SETTINGS + record("considered 1, ok 1") +
        record("considered -1, unacceptable product size 1, ok 1", "PRIMER_PAIR_0_PRODUCT_SIZE=295\n") +
        "PRIMER_PRODUCT_SIZE_RANGE=90-390\n" +
        record("considered -1, unacceptable product size 1, ok 1", "PRIMER_PAIR_0_PRODUCT_SIZE=395\n"));
    std::vector<CheckedPair> checked;
    std::string error;
    ASSERT_TRUE(readPairCheckAnswer(answer, 3, checked, error)) << error;
    std::vector<std::string> rules;
    for (const CheckedPair& pair : checked)
        rules.push_back(pair.brokenRule);
    // 295 breaks the rule only under 90-290 and would pass under the later 90-390, so a range read
    // ahead or applied backwards would show here. 395 is then measured against the new bound of
    // 390.
    EXPECT_EQ(rules, (std::vector<std::string>{"", "product 295 > 290", "product 395 > 390"}));
}

TEST(PairCheckAnswer, AnAnswerThatSaysNothingIsRefused) {
    // The pairs field is the number of records the caller expects. Records count from 1 in the
    // messages, and a record is complete only at its "=" line: in the cut-short case the second
    // explanation is there but unclosed, so one record stands against two pairs.
    const struct {
        const char* name;
        std::string answer;
        std::size_t pairs;
        const char* error;
    } cases[] = {
        {"PRIMER_ERROR",
         record("considered 1, ok 1") +
             "PRIMER_ERROR=Specified left primer not in sequence\nPRIMER_PAIR_NUM_RETURNED=0\n=\n",
         2, "record 2 answered PRIMER_ERROR=Specified left primer not in sequence"},
        {"no explanation", "PRIMER_PAIR_NUM_RETURNED=1\n=\n", 1, "record 1 holds no PRIMER_PAIR_EXPLAIN"},
        {"cut short", record("considered 1, ok 1") + "PRIMER_PAIR_EXPLAIN=considered 1, ok 1\n", 2,
         "1 complete records for 2 pairs"},
        {"empty", "", 1, "0 complete records for 1 pairs"},
        {"too many", record("considered 1, ok 1") + record("considered 1, ok 1"), 1,
         "2 complete records for 1 pairs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream answer(c.answer);
        // The list starts with an entry of its own to show that a refused answer leaves the
        // caller's list as it was, even when the first record could be read before the second one
        // failed.
        std::vector<CheckedPair> checked{{"kept", 80.0}};
        std::string error;
        EXPECT_FALSE(readPairCheckAnswer(answer, c.pairs, checked, error));
        EXPECT_EQ(error, c.error);
        ASSERT_EQ(checked.size(), 1u);
        EXPECT_EQ(checked[0].brokenRule, "kept");
    }
}

} // namespace
