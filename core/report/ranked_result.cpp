// A run's result ranked as its settings ask.
#include "core/report/ranked_result.h"

#include "core/tools/score_refresh.h"

// Refreshes the scores that have a key before building the sections, because buildResultSections
// orders primers and pairs by the scores the set then holds.
resultSections rankedResultSections(primerSet& set, fastaLoader& contig, const ResultKeys& keys,
                                    const ProductRanking& ranking) {
    if (!keys.sortKey.empty())
        refreshSingleScores(set, keys.sortKey);
    if (!keys.hitbarKey.empty())
        refreshSeqScores(set, keys.hitbarKey);
    return buildResultSections(set, contig, ranking);
}
