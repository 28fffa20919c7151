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

bool inPlaceOrder(const BindingSite& a, const BindingSite& b) {
    return std::tie(a.subject, a.fivePrime) < std::tie(b.subject, b.fivePrime);
}

// The sites of one primer that extend one way, in place order.
std::vector<SidedSite> sitesExtending(const std::vector<BindingSite>& sites, bool up, bool left) {
    std::vector<SidedSite> sided;
    for (const BindingSite& site : sites)
        if (site.extendsUp == up)
            sided.push_back({&site, left});
    const auto byPlace = [](const SidedSite& a, const SidedSite& b) {
        return inPlaceOrder(*a.site, *b.site);
    };
    if (!std::is_sorted(sided.begin(), sided.end(), byPlace))
        std::sort(sided.begin(), sided.end(), byPlace);
    return sided;
}

// The sites of both primers that extend one way, in place order. A primer's sites are usually stored sorted
// (sortByPlace), so a pair then costs one merge straight from them, which counts at sites with thousands of
// binding sites and pairs counted by the thousand.
std::vector<SidedSite> bothPrimersExtending(const std::vector<BindingSite>& left,
                                            const std::vector<BindingSite>& right, bool up) {
    const auto byPlace = [](const SidedSite& a, const SidedSite& b) {
        return inPlaceOrder(*a.site, *b.site);
    };
    if (!std::is_sorted(left.begin(), left.end(), inPlaceOrder) ||
        !std::is_sorted(right.begin(), right.end(), inPlaceOrder)) {
        const std::vector<SidedSite> fromLeft = sitesExtending(left, up, true);
        const std::vector<SidedSite> fromRight = sitesExtending(right, up, false);
        std::vector<SidedSite> merged(fromLeft.size() + fromRight.size());
        std::merge(fromLeft.begin(), fromLeft.end(), fromRight.begin(), fromRight.end(), merged.begin(),
                   byPlace);
        return merged;
    }
    std::vector<SidedSite> merged;
    merged.reserve(left.size() + right.size());
    auto l = left.begin();
    auto r = right.begin();
    const auto skipOtherWay = [up](auto& site, auto end) {
        while (site != end && site->extendsUp != up)
            ++site;
    };
    skipOtherWay(l, left.end());
    skipOtherWay(r, right.end());
    while (l != left.end() || r != right.end()) {
        // Ties go to the left primer first, as std::merge gives them.
        if (r == right.end() || (l != left.end() && !inPlaceOrder(*r, *l))) {
            merged.push_back({&*l, true});
            ++l;
            skipOtherWay(l, left.end());
        } else {
            merged.push_back({&*r, false});
            ++r;
            skipOtherWay(r, right.end());
        }
    }
    return merged;
}

} // namespace

void sortByPlace(std::vector<BindingSite>& sites) {
    std::stable_sort(sites.begin(), sites.end(), inPlaceOrder);
}

std::vector<PredictedProduct> predictProducts(const std::vector<BindingSite>& left,
                                              const std::vector<BindingSite>& right, long maxProductSize) {
    const std::vector<SidedSite> up = bothPrimersExtending(left, right, true);
    const std::vector<SidedSite> down = bothPrimersExtending(left, right, false);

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
                products.push_back({kindOf(a.left, down[j].left), b.subject, from, b.fivePrime, a.left,
                                    down[j].left, a.site->mismatches, b.mismatches});
        }
    }
    return products;
}
