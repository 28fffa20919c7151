// A sort or hit-bar key the scorer plug-in does not answer is named with the keys it did answer.
#include <gtest/gtest.h>

#include "core/tools/answer_keys.h"
#include "support/scored_primer.h"

namespace {

// Gives each listed key the value "1", so a test picks which keys the plug-in seems to have
// answered. An empty list gives a store without keys, which the last case of the table needs.
scoreStore answerOf(std::initializer_list<const char*> keys) {
    scoreStore answer("", "");
    for (const char* key : keys)
        answer(key) = "1";
    return answer;
}

TEST(AnswerKeys, AnUnansweredKeyIsNamedWithTheAnsweredOnesAndTheNearest) {
    // The keys go in unsorted, while the expected notice lists them alphabetically: the order of
    // answering must not show.
    const scoreStore shipped = answerOf({"THREEPRIME", "GAPONLY", "HITS", "BASEHITS"});
    const std::string answered = "it answered BASEHITS, GAPONLY, HITS, THREEPRIME";
    const std::string sortHead = "warning: the scorer plug-in answers no Sort key ";
    const std::string sortTail = " (CONSOLE_SORT KEY, or the desktop's Sort mode): every primer scores 0 and "
                                 "nothing is ranked by score; ";
    const std::string barHead = "warning: the scorer plug-in answers no Hit bar key ";
    const std::string barTail =
        " (CONSOLE_HITBAR KEY, or the desktop's Hit bar mode): every hit bar stays empty; ";
    // An empty key asks for nothing and so brings no notice. A nearest key is offered only when
    // one is close: BASEHIT is one letter short of BASEHITS, while SCORE resembles none of the
    // four. When both keys fail, the sort notice comes first.
    const struct {
        scoreStore answer;
        const char* sortKey;
        const char* hitbarKey;
        std::vector<std::string> notices;
    } cases[] = {
        {shipped, "THREEPRIME", "BASEHITS", {}},
        {shipped, "", "", {}},
        {shipped,
         "THREEPRIMEX",
         "BASEHITS",
         {sortHead + "\"THREEPRIMEX\"" + sortTail + answered + "; did you mean \"THREEPRIME\"?"}},
        {shipped,
         "SCORE",
         "BASEHIT",
         {sortHead + "\"SCORE\"" + sortTail + answered,
          barHead + "\"BASEHIT\"" + barTail + answered + "; did you mean \"BASEHITS\"?"}},
        {answerOf({}),
         "THREEPRIME",
         "",
         {sortHead + "\"THREEPRIME\"" + sortTail + "it answered no key at all"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sortKey) + "/" + c.hitbarKey);
        EXPECT_EQ(unansweredKeyNotices(c.answer, c.sortKey, c.hitbarKey), c.notices);
    }
}

TEST(AnswerKeys, AKeyCountsAsAnsweredWhenAnyPrimerOfTheSetHoldsIt) {
    primerSet set;
    EXPECT_FALSE(anyPrimerAnswers(set, "THREEPRIME"));
    // This primer stands first, so the search has to get past a missing store to reach the scored
    // ones.
    set.left.emplace_back(); // not scored: no store
    addScoredPrimer(set.left, "L0", 10, "ACGT");
    addScoredPrimer(set.right, "R0", 90, "TTGA");
    EXPECT_FALSE(anyPrimerAnswers(set, "THREEPRIME"));
    (*set.right[0].scores)("THREEPRIME") = "0";
    // The value is "0" and it sits on the right side only: holding the key is what counts, not its
    // value or its side.
    EXPECT_TRUE(anyPrimerAnswers(set, "THREEPRIME"));
    EXPECT_FALSE(anyPrimerAnswers(set, "THREEPRIMEX"));
}

} // namespace
