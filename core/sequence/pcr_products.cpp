// Products of a primer pair from the binding sites of both primers.
#include "core/sequence/pcr_products.h"

#include <algorithm>
#include <tuple>

namespace {

struct SidedSite {
    const BindingSite* site;
    bool left;
};

ProductKind kindOf(bool upstreamLeft, bool downstreamLeft) {
    if (upstreamLeft != downstreamLeft)
        return ProductKind::leftRight;
    return upstreamLeft ? ProductKind::leftLeft : ProductKind::rightRight;
}

} // namespace

std::vector<PredictedProduct> predictProducts(const std::vector<BindingSite>& left,
                                              const std::vector<BindingSite>& right, long maxProductSize) {
    std::vector<SidedSite> up, down;
    for (const auto& [sites, isLeft] : {std::make_pair(&left, true), std::make_pair(&right, false)})
        for (const BindingSite& site : *sites)
            (site.extendsUp ? up : down).push_back({&site, isLeft});
    const auto byPlace = [](const SidedSite& a, const SidedSite& b) {
        return std::tie(a.site->subject, a.site->fivePrime) < std::tie(b.site->subject, b.site->fivePrime);
    };
    std::sort(up.begin(), up.end(), byPlace);
    std::sort(down.begin(), down.end(), byPlace);

    // For each upstream site, the downstream sites within reach: a window over the sorted list.
    std::vector<PredictedProduct> products;
    std::size_t first = 0;
    for (const SidedSite& a : up) {
        const long from = a.site->fivePrime;
        while (first < down.size() && std::tie(down[first].site->subject, down[first].site->fivePrime) <
                                          std::tie(a.site->subject, from))
            ++first;
        for (std::size_t j = first; j < down.size(); ++j) {
            const BindingSite& b = *down[j].site;
            if (b.subject != a.site->subject || b.fivePrime - from + 1 > maxProductSize)
                break;
            if (a.site->threePrime <= b.fivePrime && b.threePrime >= from)
                products.push_back({kindOf(a.left, down[j].left), b.subject, from, b.fivePrime,
                                    a.site->mismatches + b.mismatches});
        }
    }
    return products;
}
