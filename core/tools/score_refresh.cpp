// Takes every primer's ranking values out of its score store under the chosen keys.
#include "core/tools/score_refresh.h"

void refreshSingleScores(primerSet& set, const std::string& key) {
    for (auto* side : {&set.left, &set.right})
        for (Primer_data& primer : *side)
            primer.refreshSingleScore(key);
}

void refreshSeqScores(primerSet& set, const std::string& key) {
    for (auto* side : {&set.left, &set.right})
        for (Primer_data& primer : *side)
            primer.refreshSeqScore(key);
}
