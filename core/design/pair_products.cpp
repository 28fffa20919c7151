// A pair's predicted products, the designed one recognised.
#include "core/design/pair_products.h"

#include <climits>

// A null list means the sites are unknown, while an empty one is a true count of "0". A capped
// primer holding 10000 sites reads ">10000".
std::string bindingSitesText(const Primer_data& primer) {
    if (!primer.bindingSites)
        return "unknown";
    return (primer.bindingSitesCapped ? ">" : "") + std::to_string(primer.bindingSites->size());
}

std::string offTargetText(const PairProducts& products) {
    if (!products.known)
        return "unknown";
    return products.capped ? "many" : std::to_string(products.offTarget);
}

// known must be tested as well, since offTarget is also 0 in a PairProducts that was never
// counted.
bool specific(const PairProducts& products) {
    return products.known && !products.capped && products.offTarget == 0;
}

// Lower ranks are better. The two highest values of long are set aside, so counted pairs come
// first, then capped ones, then unknown ones.
long offTargetRank(const PairProducts& products) {
    if (!products.known)
        return LONG_MAX;
    return products.capped ? LONG_MAX - 1 : products.offTarget;
}

std::vector<PairProduct> pairProductList(const Primer_data& left, const Primer_data& right,
                                         long maxProductSize, int designedMismatches) {
    std::vector<PairProduct> listed;
    if (!left.bindingSites || !right.bindingSites)
        return listed;
    // A right primer's position is its 5' end, the highest position it covers.
    const long designedSize = static_cast<long>(right.pos) - left.pos + 1;
    bool designedSeen = false;
    for (const PredictedProduct& product :
         predictProducts(*left.bindingSites, *right.bindingSites, maxProductSize)) {
        // Only the first match is marked. If the same product arises at a second place in the
        // database, designedSeen is already set and that one is listed as not designed.
        const bool designed = !designedSeen && product.kind == ProductKind::leftRight &&
                              product.size() == designedSize && product.mismatches() == designedMismatches;
        designedSeen = designedSeen || designed;
        listed.push_back({product, designed});
    }
    return listed;
}

// Leaves designedMismatches at 0, so primers that mismatch the genome on purpose would have their
// own product counted as off target here. When either primer's sites are unknown, the result keeps
// known false and zero counts.
PairProducts productsOfPair(const Primer_data& left, const Primer_data& right, long maxProductSize) {
    PairProducts counted;
    if (!left.bindingSites || !right.bindingSites)
        return counted;
    counted.known = true;
    counted.capped = left.bindingSitesCapped || right.bindingSitesCapped;
    for (const PairProduct& listed : pairProductList(left, right, maxProductSize)) {
        ++counted.products;
        // Adds 1 for each product not marked as designed. If none is marked, offTarget equals
        // products.
        counted.offTarget += !listed.designed;
    }
    return counted;
}
