// Takes every primer's ranking values out of its score store under the chosen keys.
#pragma once

#include <string>

#include "core/sequence/primer_data.h"

// ss of every primer of the set becomes the number under key.
void refreshSingleScores(primerSet& set, const std::string& key);
// svec of every primer of the set becomes the list under key.
void refreshSeqScores(primerSet& set, const std::string& key);
