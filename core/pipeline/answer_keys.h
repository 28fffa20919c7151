// Whether the scorer plug-in answers the keys a run ranks and draws its hit bars by.
#pragma once

#include <string>
#include <vector>

#include "core/sequence/primer_data.h"

// One line for the sort key and one for the hit-bar key that answer lacks (an empty key asks nothing), each
// naming the keys answer holds and the nearest of them.
std::vector<std::string> unansweredKeyNotices(const scoreStore& answer, const std::string& sortKey,
                                              const std::string& hitbarKey);

// Whether the plug-in answered key for any primer of set.
bool anyPrimerAnswers(const primerSet& set, const std::string& key);
