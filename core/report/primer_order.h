// Orders a run's primers and pairs by score, as every result view lists them.
#pragma once

#include <cmath>
#include <map>

#include "core/sequence/primer_data.h"

// A primer that BLAST found nowhere, not even at its own site, was masked or not searched: its score
// says nothing, so it and every pair holding it rank after all others, whatever the score.
struct rankKey {
    bool foundNowhere = false;
    double score = 0;
    // Pairs ranked by their products come by their off-target count first (0 for all when not).
    long offTarget = 0;
    // A combination that breaks one of Primer3's pair rules ranks after every one that passes, found or not,
    // when pairs rank by their products (false for all otherwise).
    bool breaksPairRule = false;
    // A score that is not a number (a plug-in may answer "nan", and inf + -inf gives one) says nothing
    // either: it ranks after every number of its group, so the order stays a strict weak one.
    bool operator<(const rankKey& other) const {
        if (breaksPairRule != other.breaksPairRule)
            return other.breaksPairRule;
        if (foundNowhere != other.foundNowhere)
            return other.foundNowhere;
        if (offTarget != other.offTarget)
            return offTarget < other.offTarget;
        if (std::isnan(score) || std::isnan(other.score))
            return !std::isnan(score);
        return score < other.score;
    }
};

rankKey rankOf(const Primer_data& primer);
// A pair ranks by the given score of the two, after every pair whose primers were both found.
rankKey rankOf(const Primer_data& left, const Primer_data& right, double pairScore);

// Ascending rank; equal ranks keep the order of the set's lists.
using primerOrder = std::multimap<rankKey, Primer_data*>;

// The left and right orders, walking both lists side by side to the end of the shorter.
void buildPrimerOrders(primerSet& set, primerOrder& left, primerOrder& right);
