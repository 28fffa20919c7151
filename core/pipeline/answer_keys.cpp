// Whether the scorer plug-in answers the keys a run ranks and draws its hit bars by.
#include "core/pipeline/answer_keys.h"

#include "core/config/setting_check.h"
#include "core/config/setting_keys.h"
#include "core/pipeline/run_failure.h"

namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// What the plug-in did answer, and the nearest key to the one it lacks.
std::string answeredKeys(const scoreStore& answer, const std::string& key) {
    std::vector<std::string> keys;
    for (const auto& entry : answer)
        keys.push_back(entry.first);
    // Returning here keeps the text below from reading "it answered " with nothing after it, and
    // nearestKey from being given no candidates.
    if (keys.empty())
        return "it answered no key at all";
    std::string list;
    // The separator goes before each key but the first, so keys a and b read "a, b".
    for (const std::string& answered : keys)
        list += (list.empty() ? "" : ", ") + answered;
    const std::string nearest = nearestKey(key, keys);
    return "it answered " + list + (nearest.empty() ? "" : "; did you mean " + quoted(nearest) + "?");
}

// Adds at most one notice. An empty key means there is nothing to look for, and a key that is
// present passes whatever its value, a score of 0 included.
void checkKey(const scoreStore& answer, const std::string& key, const std::string& what, const char* setting,
              const std::string& consequence, std::vector<std::string>& notices) {
    if (key.empty() || answer.count(key) != 0)
        return;
    notices.push_back("warning: the scorer plug-in answers no " + what + " key " + quoted(key) + " (" +
                      setting + ", or the desktop's " + what + " mode): " + consequence + "; " +
                      answeredKeys(answer, key));
}

} // namespace

// Warns without stopping the run. The two keys are checked apart, so one missing key used for both
// gives two notices, each with its own consequence.
std::vector<std::string> unansweredKeyNotices(const scoreStore& answer, const std::string& sortKey,
                                              const std::string& hitbarKey) {
    std::vector<std::string> notices;
    checkKey(answer, sortKey, "Sort", settingKey::CONSOLE_SORT_KEY,
             "every primer scores 0 and nothing is ranked by score", notices);
    checkKey(answer, hitbarKey, "Hit bar", settingKey::CONSOLE_HITBAR_KEY, "every hit bar stays empty",
             notices);
    return notices;
}

// A key the first answer lacks is left out, so checkAnswerHolds does not fail the run over what
// unansweredKeyNotices only warns of. The sort key comes before the hit-bar key.
std::vector<RankingKey> keysEveryAnswerHolds(const scoreStore& firstAnswer, const std::string& sortKey,
                                             const std::string& hitbarKey) {
    std::vector<RankingKey> keys;
    if (!sortKey.empty() && firstAnswer.count(sortKey) != 0)
        keys.push_back(
            {sortKey, std::string("sort key (") + settingKey::CONSOLE_SORT_KEY + ") the run ranks by"});
    if (!hitbarKey.empty() && firstAnswer.count(hitbarKey) != 0)
        keys.push_back({hitbarKey, std::string("hit-bar key (") + settingKey::CONSOLE_HITBAR_KEY +
                                       ") the hit bars are drawn by"});
    return keys;
}

// Throws at the first key missing, so when both are gone the message names the one listed first.
// With no keys, every answer passes.
void checkAnswerHolds(const scoreStore& answer, const std::vector<RankingKey>& keys,
                      const std::string& primer, const std::string& answerFile) {
    for (const RankingKey& wanted : keys)
        if (answer.count(wanted.key) == 0)
            throw RunFailure("the scorer plug-in's answer for primer " + primer + " (" + answerFile +
                             ") holds no " + quoted(wanted.key) + ", the " + wanted.part +
                             ", which its first answer held (was the plug-in cut short?); " +
                             answeredKeys(answer, wanted.key));
}

// Stops at the first primer holding the key, left side before right. A primer with null scores is
// passed over, and a set without primers gives false.
bool anyPrimerAnswers(const primerSet& set, const std::string& key) {
    for (const auto* side : {&set.left, &set.right})
        for (const Primer_data& primer : *side)
            if (primer.scores && primer.scores->count(key) != 0)
                return true;
    return false;
}
