// A run's result ranked as the settings ask.
#include "core/pipeline/ranked_result.h"

#include "core/config/setting_keys.h"
#include "core/config/setting_loader.h"
#include "core/pipeline/score_refresh.h"

// Refreshes the scores whose keys are set, then builds the lists; the refresh has to come first
// because the lists are ordered by the scores they find.
resultSections rankedResultSections(primerSet& set, fastaLoader& contig) {
    const std::string sortKey = cio[settingKey::CONSOLE_SORT_KEY];
    const std::string hitbarKey = cio[settingKey::CONSOLE_HITBAR_KEY];
    if (!sortKey.empty())
        refreshSingleScores(set, sortKey);
    if (!hitbarKey.empty())
        refreshSeqScores(set, hitbarKey);
    return buildResultSections(set, contig);
}
