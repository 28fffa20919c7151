// Where a run's primers bind and what the plug-in scores them: each distinct sequence searched and scored
// once, its later records sharing the first one's answers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/config/adv_map.h"
#include "core/design/indexed_binding.h"
#include "core/design/run_settings.h"
#include "core/sequence/primer_data.h"
#include "core/tools/answer_keys.h"

// One record to search and score. The records of one prefix and sequence share their scores; a record is
// named by its prefix and the count of its prefix's sequences scored before it.
struct PrimerQuery {
    std::string prefix; // "L" and "R" for pairs' primers, others for an assay's oligos
    Primer_data* record = nullptr;
    std::string query; // what the searches look for: the plus strand's bases for a right primer
    bool threePrimeAtQueryEnd = true;
    int orientation = 0; // the plug-in's: 0 extends toward higher positions, 1 the other way
    // The form of the allele the genome does not hold at the SNP: BLAST may find it nowhere, which then
    // says nothing of a masked sequence.
    bool mismatchesOwnSite = false;
};

// The query of a left primer (itself) and of a right primer (its reverse complement), and their records.
std::string leftQuery(const Primer_data& left);
std::string rightQuery(const Primer_data& right);
PrimerQuery leftPrimerQuery(Primer_data& left);
PrimerQuery rightPrimerQuery(Primer_data& right);

class PrimerScorer {
public:
    explicit PrimerScorer(const RunSettings& settings) : settings(settings) {}

    // Readies the scoring of primers: where those not yet searched bind (when the run predicts products) and,
    // when the settings say so, BLAST's search of all not yet scored at once, each a stage of the progress
    // bar; then begins the stage named scoring, in which the caller hands each record to handle. Why the
    // sites stay unknown, when they do, goes into sitesUnknownReason.
    void prepare(const std::vector<PrimerQuery>& primers, const std::string& scoring,
                 std::string& sitesUnknownReason);

    // Scores the record (searching it with BLAST and asking the plug-in) unless a record of its prefix and
    // sequence was scored before, whose answers it then shares; either way it gets its binding sites.
    void handle(const PrimerQuery& primer);

private:
    // Each distinct query not scored yet, in the order given.
    std::vector<std::string> unscoredQueries(const std::vector<PrimerQuery>& primers);
    // The queries whose binding sites no step has searched yet.
    std::vector<std::string> unsearchedSites(const std::vector<std::string>& queries) const;
    void checkAnswer(const scoreStore& answer, const std::string& primer);

    const RunSettings& settings;
    std::map<std::string, PrimerSites> sites;
    bool answerChecked = false;
    std::vector<RankingKey> keysAnswered;
    advMap<std::string, Primer_data> cache{Primer_data()};
    std::map<std::string, int> counts;
};
