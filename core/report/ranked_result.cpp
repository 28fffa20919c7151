// A run's result ranked as its settings ask.
#include "core/report/ranked_result.h"

#include "core/tools/score_refresh.h"

resultSections rankedResultSections(primerSet& set, fastaLoader& contig, const RunSettings& run) {
    if (!run.sortKey.empty())
        refreshSingleScores(set, run.sortKey);
    if (!run.hitbarKey.empty())
        refreshSeqScores(set, run.hitbarKey);
    return buildResultSections(set, contig, run.ranking);
}
