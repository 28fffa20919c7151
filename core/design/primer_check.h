// Where primers a lab already has bind in the database and what each pair amplifies there: every primer of
// every pair, each expansion of a degenerate one, found in one pass over the site index and judged by the
// binding rules of a design.
#pragma once

#include <string>
#include <vector>

#include "core/design/check_list.h"
#include "core/design/indexed_binding.h"
#include "core/sequence/pcr_products.h"

// Fewest bases a checked primer has: shorter ones bind all over a genome and their sites would say nothing.
constexpr std::size_t LEAST_CHECKED_PRIMER = 12;

// What a check searches, and the longest product it counts.
struct CheckSearch {
    std::string database; // the FASTA file the site index is built from
    SiteSearch sites;
    long maxProductSize = 4000;
};

// A binding site and the expansion of the primer that binds there.
struct CheckedSite {
    BindingSite site;
    std::string expansion;
};

struct CheckedPrimer {
    std::string role; // "left", "right" or "probe"
    std::string written;
    std::vector<std::string> expansions;
    // In the order of record and 5' end; where two expansions bind one place, the one with fewer mismatches.
    std::vector<CheckedSite> sites;
    bool capped = false; // an expansion binds past the site limit: sites holds the first ones found
};

struct PairCheck {
    ListedPair pair;
    std::string refusal;                    // why the pair was not checked, empty when it was
    std::vector<CheckedPrimer> primers;     // left, right, then the probe when there is one
    std::vector<PredictedProduct> products; // of the left and right primers, no longer than the limit
    bool capped() const;
};

struct CheckRun {
    std::vector<PairCheck> pairs; // in the order of the list's lines, its bad lines refused
};

// Checks every pair of list in the database: one search of the site index (built first when needed) for
// every primer of every pair. A pair with a primer that is no primer (a letter that is no base or code,
// fewer bases than LEAST_CHECKED_PRIMER, more than the index's pieces overlap, more expansions than
// MOST_PRIMER_EXPANSIONS) is refused, naming the primer. Throws RunFailure naming the file when the index or
// the database cannot be read.
CheckRun checkPairs(const CheckList& list, const CheckSearch& search);

// The pair's verdict: "specific (one product)", "N products", "no product", or, where a primer binds past
// the site limit, "many products"; empty for a refused pair.
std::string checkVerdict(const PairCheck& check);
