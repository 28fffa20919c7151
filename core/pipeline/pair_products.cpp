// A pair's predicted products, the designed one recognised.
#include "core/pipeline/pair_products.h"

#include <climits>

#include "core/config/setting_keys.h"
#include "core/config/setting_loader.h"
#include "core/text/text_utils.h"

namespace {

// Counts the products a primer pair is predicted to make and how many of them are not the designed
// one. The settings supply the size limit and the binding rules, productsOfPair counts from the
// two primers' site lists, and the text and rank helpers present the count. Unknown sites are kept
// apart from zero products: they read "unknown" and rank behind known counts.
long numberSettingOr(const char* key, long fallback) {
    const std::optional<int> value = wholeNumberOf(cio[key]);
    // Text that is no whole number, zero and negatives all give the fallback, so 0 does not switch
    // a limit off.
    return value && *value > 0 ? *value : fallback;
}

} // namespace

ProductRanking productRankingFromSettings() {
    return {settingIsOn(settingKey::PCR_RANK_BY_PRODUCTS),
            numberSettingOr(settingKey::PCR_MAX_PRODUCT_SIZE, DEFAULT_MAX_PRODUCT_SIZE)};
}

BindingRules bindingRulesFromSettings() {
    const BindingRules defaults;
    return {static_cast<int>(numberSettingOr(settingKey::PCR_THREE_PRIME_BASES, defaults.threePrimeBases)),
            static_cast<int>(numberSettingOr(settingKey::PCR_THREE_PRIME_MISMATCHES,
                                             defaults.threePrimeMismatchesThatUnbind)),
            static_cast<int>(numberSettingOr(settingKey::PCR_MISMATCHES, defaults.mismatchesThatUnbind))};
}

std::string bindingSitesText(const Primer_data& primer) {
    // A null list means the sites are unknown; an empty one gives "0".
    return primer.bindingSites ? std::to_string(primer.bindingSites->size()) : "unknown";
}

std::string offTargetText(const PairProducts& products) {
    return products.known ? std::to_string(products.offTarget) : "unknown";
}

long offTargetRank(const PairProducts& products) {
    return products.known ? products.offTarget : LONG_MAX;
}

PairProducts productsOfPair(const Primer_data& left, const Primer_data& right, long maxProductSize) {
    PairProducts counted;
    if (!left.bindingSites || !right.bindingSites)
        return counted;
    counted.known = true;
    // A right primer's position is its 5' end, the highest position it covers.
    const long designedSize = static_cast<long>(right.pos) - left.pos + 1;
    bool designedSeen = false;
    for (const PredictedProduct& product : predictProducts(*left.bindingSites, *right.bindingSites, maxProductSize)) {
        ++counted.products;
        // Only the first product that matches in kind, size and mismatches is the designed one. A
        // second identical one, from a duplicated locus, counts as off target, and if none
        // matches, all do: three products then give three off target.
        const bool designed = !designedSeen && product.kind == ProductKind::leftRight &&
                              product.size() == designedSize && product.mismatches == 0;
        designedSeen = designedSeen || designed;
        counted.offTarget += !designed;
    }
    return counted;
}
