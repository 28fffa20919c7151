// Assays pooled in one tube: finds where the chosen pairs of different SNPs work against each other (a
// primer's 3' end pairing with a primer of another assay, or two assays' primers making a product
// together) and swaps in other pairs, greedily, until no swap leaves fewer conflicts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "batch/dimer_check.h"
#include "batch/pool_candidate.h"

// IDT's OligoAnalyzer guidance: a dimer whose ΔG lies below -9 kcal/mol is to be avoided.
constexpr double DEFAULT_MAX_DIMER_DELTA_G = -9.0;

struct PoolAssay {
    std::string id;
    std::vector<PoolCandidate> candidates; // best first; the first is chosen until a swap
};

struct PoolRules {
    double maxDimerDeltaG = DEFAULT_MAX_DIMER_DELTA_G; // a dimer with a ΔG below this conflicts
    long maxProductSize = 4000;                        // a product up to this size conflicts
};

// The ΔG (kcal/mol) of each query, nothing where no structure forms; false with error when unknown.
using DimerAnswers = std::function<bool(const std::vector<DimerQuery>& queries,
                                        std::vector<std::optional<double>>& deltaG, std::string& error)>;

enum class ConflictKind { Dimer, Product };

// One conflict of two assays' pairs: two primers ("left:SEQ", "right:SEQ") and the dimer's ΔG or the
// size of their shortest product.
struct PoolConflict {
    std::size_t assay = 0, partner = 0;
    std::string primer, partnerPrimer;
    ConflictKind kind = ConflictKind::Dimer;
    double deltaG = 0.0;
    long productSize = 0;
};

struct PoolOutcome {
    std::vector<std::size_t> chosen;       // each assay's candidate after the swaps
    std::size_t conflictsBefore = 0;       // with every assay's first pair
    std::vector<PoolConflict> conflicts;   // left after the swaps
    std::vector<std::size_t> unknownSites; // assays whose products could not be checked: sites unknown
};

// The conflicts of the assays' first pairs, then swaps: while an assay conflicts, the assay with the most
// conflicts first, each takes its candidate with the fewest conflicts against the others' current pairs
// (the better ranked on a tie) when that has fewer than its current one. False with error when the dimers
// cannot be told.
[[nodiscard]] bool settlePool(const std::vector<PoolAssay>& assays, const PoolRules& rules,
                              const DimerAnswers& dimers, PoolOutcome& outcome, std::string& error);
