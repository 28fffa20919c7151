// What the combinations of an assay's primers amplify.
#include "core/design/assay_products.h"

// Sorts an assay's primers into left and right partners and lists what each such pair amplifies. A
// KASP assay gives up to two combinations that share the common primer, and any other type gives
// at most one. A missing primer drops its combination, so both pointers are set in each one
// returned, which combinationProducts needs because it dereferences them unchecked.
std::vector<AssayCombination> combinationsOf(const GenotypingAssay& assay) {
    std::vector<AssayCombination> combinations;
    if (assay.type == AssayType::kasp) {
        const AssayOligo* common = assay.oligo(OligoRole::common);
        for (OligoRole role : {OligoRole::allele1, OligoRole::allele2}) {
            const AssayOligo* allele = assay.oligo(role);
            if (allele == nullptr || common == nullptr)
                continue;
            // The allele primer can lie on either strand, so its strand decides which of the two
            // goes left.
            combinations.push_back(allele->plusStrand ? AssayCombination{allele, common}
                                                      : AssayCombination{common, allele});
        }
        return combinations;
    }
    const AssayOligo* left = assay.oligo(OligoRole::left);
    const AssayOligo* right = assay.oligo(OligoRole::right);
    if (left != nullptr && right != nullptr)
        combinations.push_back({left, right});
    return combinations;
}

std::vector<PairProduct> combinationProducts(const AssayCombination& combination, long maxProductSize) {
    return pairProductList(combination.left->primer, combination.right->primer, maxProductSize,
                           combination.left->deliberateMismatches + combination.right->deliberateMismatches);
}
