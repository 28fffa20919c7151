// What a primer pair would amplify anywhere in the database, told apart from the product it was designed for.
#pragma once

#include <string>
#include <vector>

#include "core/sequence/pcr_products.h"
#include "core/sequence/primer_data.h"

// Primer-BLAST's default largest target.
constexpr long DEFAULT_MAX_PRODUCT_SIZE = 4000;

struct PairProducts {
    bool known = false;  // both primers' binding sites are known; the counts mean nothing otherwise
    int products = 0;    // every product of the two primers, of every kind, the designed one included
    int offTarget = 0;   // all but the designed product
    bool capped = false; // a primer binds past the site limit: more products than counted, never specific
};

// Whether pairs rank by their off-target products first, and the largest product counted.
struct ProductRanking {
    bool on = false;
    long maxProductSize = DEFAULT_MAX_PRODUCT_SIZE;
};

// Whether the pair is predicted to make its designed product only.
bool specific(const PairProducts& products);

// Where a pair stands by its products: its off-target count; after every counted pair when a primer binds
// past the site limit, and after those when unknown.
long offTargetRank(const PairProducts& products);

// A primer's binding sites and a pair's off-target products as the tables and the export write them:
// the count, "unknown" where the BLAST command left no alignments, and for a primer past the site limit
// ">N" sites and "many" products.
std::string bindingSitesText(const Primer_data& primer);
std::string offTargetText(const PairProducts& products);

// One product of a pair, and whether it is the one the pair was designed for.
struct PairProduct {
    PredictedProduct product;
    bool designed = false;
};

// Every product of the pair no longer than maxProductSize, in the order of subject and position; empty when
// either primer's binding sites are unknown. The designed product is the first left-right product of the
// designed size with both primers matching exactly, or with designedMismatches between them where the primers
// mismatch the genome on purpose.
std::vector<PairProduct> pairProductList(const Primer_data& left, const Primer_data& right,
                                         long maxProductSize, int designedMismatches = 0);

// The designed product is a left-right product of the designed size with both primers matching exactly:
// one such product counts as designed (where the contig lies in the database), any more are off target.
PairProducts productsOfPair(const Primer_data& left, const Primer_data& right, long maxProductSize);
