// Whether the scorer plug-in answers the keys a run ranks and draws its hit bars by.
#pragma once

#include <string>
#include <vector>

#include "core/sequence/primer_data.h"

// The plug-in's keys a run's results are shown by: the one that ranks the tables (empty for Primer3's order)
// and the one of the per-base values of the hit bars (empty for none).
struct ResultKeys {
    std::string sortKey;
    std::string hitbarKey;
};

// One line for the sort key and one for the hit-bar key that answer lacks (an empty key asks nothing), each
// naming the keys answer holds and the nearest of them.
std::vector<std::string> unansweredKeyNotices(const scoreStore& answer, const std::string& sortKey,
                                              const std::string& hitbarKey);

// A key the run ranks or paints by, and its part in words ("sort key (CONSOLE_SORT KEY) the run ranks by").
struct RankingKey {
    std::string key;
    std::string part;
};

// The sort and hit-bar keys (each when not empty) that the plug-in's first answer holds: every later answer
// must hold them too. A key the first answer lacks is the plug-in's way and is said by
// unansweredKeyNotices instead.
std::vector<RankingKey> keysEveryAnswerHolds(const scoreStore& firstAnswer, const std::string& sortKey,
                                             const std::string& hitbarKey);
// Throws RunFailure when answer lacks one of keys: a plug-in cut short would score primer 0 and rank it
// best. Names the primer, the key and the answer file.
void checkAnswerHolds(const scoreStore& answer, const std::vector<RankingKey>& keys,
                      const std::string& primer, const std::string& answerFile);

// Whether the plug-in answered key for any primer of set.
bool anyPrimerAnswers(const primerSet& set, const std::string& key);
