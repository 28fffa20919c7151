// What each combination of an assay's primers amplifies in the database: the allele primers with the common
// one for KASP, the pair for TaqMan and CAPS.
#pragma once

#include <vector>

#include "core/design/pair_products.h"
#include "core/sequence/genotyping_assay.h"

// Two of an assay's primers that make a product together: the one extending toward higher contig
// positions, and the other.
struct AssayCombination {
    const AssayOligo* left = nullptr;
    const AssayOligo* right = nullptr;
};

// The combinations that amplify, in the order of the assay's oligos: (allele_1, common) and (allele_2,
// common) for KASP, (left, right) for TaqMan and CAPS.
std::vector<AssayCombination> combinationsOf(const GenotypingAssay& assay);

// Every product of one combination no longer than maxProductSize, the designed one marked; empty when a
// primer's binding sites are unknown. An allele primer's designed site is judged on the genome with its
// own allele at the SNP.
std::vector<PairProduct> combinationProducts(const AssayCombination& combination, long maxProductSize);
