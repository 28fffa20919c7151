// Reading the scorer's rules from its arguments.
#include <gtest/gtest.h>

#include "plugin/scorer/score_rules.h"

namespace {

// Checks that parseScoreRules turns texts of the form name:gap:letter into scoreRule entries and
// refuses malformed ones. The accepting tests go through rulesOf, which starts from an empty list,
// expects success and returns what was filled in. The rejecting test calls the parser directly,
// because it has to start from a list that already holds a rule.
std::vector<scoreRule> rulesOf(const std::vector<std::string>& arguments) {
    std::vector<scoreRule> rules;
    std::string error;
    EXPECT_TRUE(parseScoreRules(arguments, rules, error)) << error;
    return rules;
}

} // namespace

TEST(ScoreRules, ReadsTheShippedMethod) {
    std::vector<scoreRule> rules = rulesOf({"THREEPRIME:0:1.3", "GAPONLY:1.25:0"});
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].name, "THREEPRIME");
    EXPECT_EQ(rules[0].gapFactor, 0.0);
    EXPECT_EQ(rules[0].letterFactor, 1.3);
    EXPECT_EQ(rules[1].name, "GAPONLY");
    EXPECT_EQ(rules[1].gapFactor, 1.25);
    EXPECT_EQ(rules[1].letterFactor, 0.0);
}

TEST(ScoreRules, SplitsAQuotedMethodAtBlanksAndAcceptsNone) {
    // One argument with two blanks between its rules must give exactly two entries, so the empty
    // piece between the blanks is not taken for a rule.
    std::vector<scoreRule> rules = rulesOf({"A:-1.5:2e1  B:1:0"});
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].gapFactor, -1.5);
    EXPECT_EQ(rules[0].letterFactor, 20.0);
    EXPECT_EQ(rules[1].name, "B");
    EXPECT_TRUE(rulesOf({}).empty());
    EXPECT_TRUE(rulesOf({""}).empty());
}

TEST(ScoreRules, RejectsMalformedRulesNamingThemAndKeepsTheRulesItHad) {
    const std::vector<std::vector<std::string>> malformed = {
        {"X:1"},     {"X:a:b"},   {"X:1:2:3"},   {":1:2"},           {"X::2"},        {"X:1:"},
        {"X:1:2x"},  {"X:inf:1"}, {"X:nan:1"},   {"X:1:1e999"},      {"HITS:1:1"},    {"BASEHITS:0:1"},
        {"A=B:1:1"}, {"//A:1:1"}, {"|->|A:1:1"}, {"A:0:1", "A:1:0"}, {"OK:0:1", "X"},
    };
    for (const auto& arguments : malformed) {
        // The bad rule stands last in each list: for "OK:0:1", "X" the message must quote X, and
        // OK must not be left in rules.
        const std::string& culprit = arguments.back();
        std::vector<scoreRule> rules = {{"KEPT", 1.0, 2.0}};
        std::string error;
        EXPECT_FALSE(parseScoreRules(arguments, rules, error)) << "accepted " << culprit;
        EXPECT_NE(error.find("\"" + culprit + "\""), std::string::npos) << error;
        ASSERT_EQ(rules.size(), 1u) << culprit;
        EXPECT_EQ(rules[0].name, "KEPT");
    }
}
