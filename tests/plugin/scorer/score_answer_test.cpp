// The scorer's answer for one primer's hits: sums per rule, hit counts, and the text they are written as.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "core/config/config_io.h"
#include "plugin/scorer/score_answer.h"

namespace {

const std::vector<scoreRule> shippedRules = {{"THREEPRIME", 0.0, 1.3}, {"GAPONLY", 1.25, 0.0}};

// The value a sort mode would read: atof of the answer's text.
double sortScore(const std::vector<std::string>& hitLines, const std::string& key) {
    return std::atof(computeScoreAnswer(hitLines, shippedRules).at(key).c_str());
}

} // namespace

TEST(ScoreAnswer, WeighsTheThreePrimeEndHighest) {
    // A hit read from the 3' end whose 3' base is a gap, scored with gap factor 1.25 and letter factor 1:
    // 1 + 1 + 1 - 1.25^4.
    scoreAnswer answer = computeScoreAnswer({"-aaa"}, {{"X", 1.25, 1.0}});
    EXPECT_EQ(answer["X"], "0.55859375");
    EXPECT_EQ(answer["HITS"], "1");
    EXPECT_EQ(answer["BASEHITS"], "0,1,1,1");
}

TEST(ScoreAnswer, CountsBasesPerPlaceFromTheThreePrimeEnd) {
    scoreAnswer answer = computeScoreAnswer({"ac-t", "a-", "", "--g"}, {});
    EXPECT_EQ(answer, (scoreAnswer{{"HITS", "4"}, {"BASEHITS", "2,1,1,1"}}));
}

TEST(ScoreAnswer, NoHitsGiveZerosAndAnEmptyList) {
    scoreAnswer answer = computeScoreAnswer({}, shippedRules);
    EXPECT_EQ(answer, (scoreAnswer{{"HITS", "0"}, {"BASEHITS", ""}, {"THREEPRIME", "0"}, {"GAPONLY", "0"}}));
}

// Lists sort ascending, so the primer that should be chosen first must score lower.
TEST(ScoreAnswer, ThreePrimeRanksFewerAndThreePrimeWeakerHitsFirst) {
    struct rankCase {
        const char* what;
        std::vector<std::string> better;
        std::vector<std::string> worse;
    };
    const rankCase cases[] = {
        {"fewer hits", {"acgtacgtac"}, {"acgtacgtac", "acgtacgtac"}},
        {"same bases, gaps at the 3' end", {"---tacgtac"}, {"acgtacg---"}},
        {"one mismatch at the 3' end", {"-cgtacgtac"}, {"acgtacgta-"}},
        {"shorter hits", {"acgtac", "acgtac"}, {"acgtacgtac", "acgtacgtac"}},
    };
    for (const rankCase& c : cases)
        EXPECT_LT(sortScore(c.better, "THREEPRIME"), sortScore(c.worse, "THREEPRIME")) << c.what;
}

TEST(ScoreAnswer, GapOnlyScoresFullHitsZeroAndThreePrimeGapsLowest) {
    EXPECT_EQ(sortScore({"acgtacgtac", "acgt"}, "GAPONLY"), 0.0);
    EXPECT_LT(sortScore({"--gtacgtac"}, "GAPONLY"), sortScore({"acgtacgt--"}, "GAPONLY"));
    EXPECT_LT(sortScore({"acgtacgt--"}, "GAPONLY"), 0.0);
}

TEST(ScoreAnswer, NumbersReadBackExactly) {
    const double values[] = {0.0, 3.0, 0.1, -2.44140625, 1.0 / 3.0, 190.04963652238, 1e20, -7e-12};
    for (double value : values)
        EXPECT_EQ(std::atof(formatScoreNumber(value).c_str()), value) << formatScoreNumber(value);
    EXPECT_EQ(formatScoreNumber(12.0), "12");
    EXPECT_EQ(formatScoreNumber(-4.0), "-4");
}

TEST(ScoreAnswer, WrittenAnswerLoadsBackAsTheSameTable) {
    scoreAnswer answer = computeScoreAnswer({}, shippedRules);
    answer["THREEPRIME"] = "12.5";
    std::ostringstream written;
    writeScoreAnswer(written, answer);
    EXPECT_EQ(written.str(), "BASEHITS=\nGAPONLY=0\nHITS=0\nTHREEPRIME=12.5\n");

    configIO<std::string, std::string> loaded("", "");
    std::istringstream in(written.str());
    loaded.loadStream(in, false);
    EXPECT_EQ(scoreAnswer(loaded.begin(), loaded.end()), answer);
}
