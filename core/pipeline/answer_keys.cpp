// Whether the scorer plug-in answers the keys a run ranks and draws its hit bars by.
#include "core/pipeline/answer_keys.h"

#include "core/config/setting_check.h"
#include "core/config/setting_keys.h"

namespace {

// Compares the keys a run asks for with the keys a score store holds, and words a notice for each
// one missing. unansweredKeyNotices has checkKey look at the sort key and then the hit-bar key,
// and checkKey turns to answeredKeys for the list of what is there. anyPrimerAnswers asks about
// one key over both sides of a primer set and stops at the first primer that holds it.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// What the plug-in did answer, and the nearest key to the one it lacks.
std::string answeredKeys(const scoreStore& answer, const std::string& key) {
    std::vector<std::string> keys;
    for (const auto& entry : answer)
        keys.push_back(entry.first);
    if (keys.empty())
        return "it answered no key at all";
    std::string list;
    for (const std::string& answered : keys)
        list += (list.empty() ? "" : ", ") + answered;
    const std::string nearest = nearestKey(key, keys);
    return "it answered " + list + (nearest.empty() ? "" : "; did you mean " + quoted(nearest) + "?");
}

void checkKey(const scoreStore& answer, const std::string& key, const std::string& what, const char* setting,
              const std::string& consequence, std::vector<std::string>& notices) {
    // Presence counts, not the score: a key answered with 0 is answered.
    if (key.empty() || answer.count(key) != 0)
        return;
    notices.push_back("warning: the scorer plug-in answers no " + what + " key " + quoted(key) + " (" +
                      setting + ", or the desktop's " + what + " mode): " + consequence + "; " +
                      answeredKeys(answer, key));
}

} // namespace

std::vector<std::string> unansweredKeyNotices(const scoreStore& answer, const std::string& sortKey,
                                              const std::string& hitbarKey) {
    std::vector<std::string> notices;
    // The two checks are independent, so one missing key used for both gives two notices, each
    // with its own consequence.
    checkKey(answer, sortKey, "Sort", settingKey::CONSOLE_SORT_KEY,
             "every primer scores 0 and nothing is ranked by score", notices);
    checkKey(answer, hitbarKey, "Hit bar", settingKey::CONSOLE_HITBAR_KEY, "every hit bar stays empty",
             notices);
    return notices;
}

bool anyPrimerAnswers(const primerSet& set, const std::string& key) {
    for (const auto* side : {&set.left, &set.right})
        for (const Primer_data& primer : *side)
            if (primer.scores && primer.scores->count(key) != 0)
                return true;
    return false;
}
