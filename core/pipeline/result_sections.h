// A run's result in the order every view lists it: left primers, right primers, Primer3's pairs and every
// combination, each single primer and each combination at its first (best) place only.
#pragma once

#include <string>
#include <vector>

#include "core/pipeline/pair_products.h"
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
};

// What makes two listed primers the same: name, contig position, length and sequence.
std::string primerIdentity(const Primer_data& primer, fastaLoader& contig);

// Orders by rank (primer_order.h); equal ranks keep the order of the set's lists, combinations left by left.
// Pairs rank by their off-target products first when the ranking says so.
resultSections buildResultSections(primerSet& set, fastaLoader& contig, const ProductRanking& ranking);
