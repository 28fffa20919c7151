// A run's result in the order every view lists it: left primers, right primers, Primer3's pairs and every
// combination, each single primer and each combination at its first (best) place only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/design/pair_products.h"
#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"
#include "core/sequence/primer_pair.h"

struct resultSections {
    std::vector<Primer_data*> left;
    std::vector<Primer_data*> right;
    // Left primers of Primer3's pairs, each to be shown with its partner; every pair once.
    std::vector<Primer_data*> originalPairs;
    std::vector<Primer_pair> combinations;
    // Whether pairs were ranked by their predicted products, and those of each listed pair, in the order
    // of originalPairs and combinations (empty when not ranked so).
    bool rankedByProducts = false;
    std::vector<PairProducts> originalProducts;
    std::vector<PairProducts> combinationProducts;
    // Whether Primer3 checked the combinations against its pair rules (each one's brokenRule says how it
    // fared).
    bool combinationsChecked = false;
    // The design steps the run went through when it widens (the export then names each pair's step, and the
    // tables too when there was more than one); 0 when it does not.
    int designSteps = 0;
    // Whether known variants were kept out of primers: the tables and the export then count those each
    // primer covers.
    bool variantsChecked = false;
};

// How a combination fared in Primer3's check, as the tables and the export write it: "passes", the rule it
// breaks, or "unchecked" when the check was off.
std::string pairCheckText(const Primer_pair& pair, bool checked);

// The combinations that pass Primer3's pair rules, in the table's order, then those that break one: the
// order of the pair export; the summary's best pair is the first one, when it passes.
std::vector<std::size_t> passingFirst(const resultSections& sections);
// The row of the best pair, the one the summary names and the order sheet lists: the first combination that
// passes; nothing when there is none or every one breaks a rule.
std::optional<std::size_t> bestPairRow(const resultSections& sections);

// What makes two listed primers the same: name, contig position, length and sequence.
std::string primerIdentity(const Primer_data& primer, fastaLoader& contig);

// Orders by rank (primer_order.h); equal ranks keep the order of the set's lists, combinations left by left.
// When the ranking says so, a combination that breaks one of Primer3's pair rules comes after every one that
// passes, and pairs rank by their off-target products next.
resultSections buildResultSections(primerSet& set, fastaLoader& contig, const ProductRanking& ranking);
