// A run's result in the order every view lists it, each primer and combination at its first place only.
#include "core/report/result_sections.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "core/report/primer_order.h"
#include "core/text/int_conversion.h"

namespace {

// Keeps the identities a section has listed, so that a repeat further down is left out.
class FirstPlaceFilter {
public:
    // Ranks a run's primers and pairs and lists them for the views and exports.
    // buildResultSections sorts the primers into two rank-ordered multimaps; from these
    // firstPlaces fills the primer sections, originalPairs takes each left primer with its
    // partner, and combinations joins left and right primers of the same step. The sections point
    // into the set's own primers, so the set must outlive them and its lists must not be
    // reallocated. When products rank the pairs, each product list runs parallel to its pair list.
    bool firstTime(const std::string& identity) { return seen.insert(identity).second; }

private:
    std::set<std::string> seen;
};

std::vector<Primer_data*> firstPlaces(const primerOrder& order, fastaLoader& contig) {
    std::vector<Primer_data*> listed;
    FirstPlaceFilter filter;
    // The order is ascending by rank, so of several primers with one identity the best-ranked is
    // kept.
    for (const auto& entry : order)
        if (filter.firstTime(primerIdentity(*entry.second, contig)))
            listed.push_back(entry.second);
    return listed;
}

// A pair's rank, and its products when the ranking counts them.
rankKey pairRank(const Primer_data& left, const Primer_data& right, double score,
                 const ProductRanking& ranking, PairProducts& products) {
    // With product ranking off, products stays as passed in and offTarget stays 0 for each pair,
    // so it has no say in the order.
    rankKey key = rankOf(left, right, score);
    if (ranking.on) {
        products = productsOfPair(left, right, ranking.maxProductSize);
        key.offTarget = offTargetRank(products);
    }
    return key;
}

void originalPairs(const primerOrder& leftOrder, const ProductRanking& ranking, resultSections& sections) {
    std::multimap<rankKey, std::pair<Primer_data*, PairProducts>> pairs;
    // A left primer without a partner adds no pair. Repeats are not filtered here, unlike in
    // combinations.
    for (const auto& entry : leftOrder) {
        const Primer_data& left = *entry.second;
        if (!left.partner)
            continue;
        PairProducts products;
        const rankKey key = pairRank(left, *left.partner, left.ss + left.partner->ss, ranking, products);
        pairs.emplace(key, std::make_pair(entry.second, products));
    }
    for (const auto& entry : pairs) {
        sections.originalPairs.push_back(entry.second.first);
        if (ranking.on)
            sections.originalProducts.push_back(entry.second.second);
    }
}

// The rule a combination breaks, as Primer3 checked it; "" when it passes.
std::string brokenRuleOf(const primerSet& set, const Primer_data& left, const Primer_data& right) {
    // The map holds broken rules, so a combination without an entry reads as passing.
    const auto found = set.brokenPairRules.find(placeOf(left, right));
    return found == set.brokenPairRules.end() ? std::string() : found->second;
}

std::optional<double> productTmOf(const primerSet& set, const Primer_data& left, const Primer_data& right) {
    // A combination without an entry gives an empty optional, so a missing Tm cannot be mistaken
    // for a Tm of 0.
    const auto found = set.productTms.find(placeOf(left, right));
    return found == set.productTms.end() ? std::nullopt : std::optional<double>(found->second);
}

void combinations(const primerSet& set, const primerOrder& leftOrder, const primerOrder& rightOrder,
                  fastaLoader& contig, const ProductRanking& ranking, resultSections& sections) {
    std::multimap<rankKey, std::pair<Primer_pair, PairProducts>> ranked;
    for (const auto& left : leftOrder)
        for (const auto& right : rightOrder) {
            // Primer3 checked a combination against the rules of its own step: steps are not mixed.
            if (left.second->step != right.second->step)
                continue;
            // The score goes through truncToInt here, while originalPairs ranks by the sum itself,
            // so the same pairs may stand in a different order in the two sections. Equal keys
            // keep the order of insertion: by left rank, then by right rank.
            Primer_pair pair{left.second, right.second, truncToInt(left.second->ss + right.second->ss),
                             brokenRuleOf(set, *left.second, *right.second),
                             productTmOf(set, *left.second, *right.second)};
            PairProducts products;
            rankKey key = pairRank(*pair.left, *pair.right, pair.score, ranking, products);
            // Without product ranking the flag stays false, so a rule-breaking pair sits among the
            // others by score and passingFirst has to move it back.
            key.breaksPairRule = ranking.on && !pair.brokenRule.empty();
            ranked.emplace(key, std::make_pair(pair, products));
        }
    // Each primer's identity once, not once per combination it is in.
    std::map<const Primer_data*, std::string> identities;
    // Both orders must be walked: the lookup below uses [], which would give a primer missing here
    // an empty identity and make different pairs look like repeats. With 100 primers a side, 200
    // identities serve up to 10,000 combinations.
    for (const primerOrder* order : {&leftOrder, &rightOrder})
        for (const auto& entry : *order)
            identities.emplace(entry.second, primerIdentity(*entry.second, contig));
    FirstPlaceFilter filter;
    for (const auto& entry : ranked) {
        const Primer_pair& pair = entry.second.first;
        // Filtering after the ranking keeps the best-ranked of equal pairs, and skipping before
        // either list grows keeps pairs and products at the same index.
        if (!filter.firstTime(identities[pair.left] + "::" + identities[pair.right]))
            continue;
        sections.combinations.push_back(pair);
        if (ranking.on)
            sections.combinationProducts.push_back(entry.second.second);
    }
}

} // namespace

std::string primerIdentity(const Primer_data& primer, fastaLoader& contig) {
    return primer.getPosSeq(&contig);
}

resultSections buildResultSections(primerSet& set, fastaLoader& contig, const ProductRanking& ranking) {
    primerOrder leftOrder, rightOrder;
    buildPrimerOrders(set, leftOrder, rightOrder);
    resultSections sections;
    sections.left = firstPlaces(leftOrder, contig);
    sections.right = firstPlaces(rightOrder, contig);
    // Readers check this flag before indexing combinationProducts, which stays empty when ranking
    // is off.
    sections.rankedByProducts = ranking.on;
    sections.combinationsChecked = set.combinationsChecked;
    sections.designSteps = set.designSteps;
    sections.variantsChecked = set.variantsChecked;
    originalPairs(leftOrder, ranking, sections);
    combinations(set, leftOrder, rightOrder, contig, ranking, sections);
    return sections;
}

std::string pairCheckText(const Primer_pair& pair, bool checked) {
    // This test comes first because a pair without a recorded rule has an empty brokenRule and
    // would otherwise read as "passes".
    if (!checked)
        return "unchecked";
    return pair.brokenRule.empty() ? "passes" : pair.brokenRule;
}

std::vector<std::size_t> passingFirst(const resultSections& sections) {
    // The result holds row numbers, not pairs, so the same number also finds a pair's products.
    // The partition is stable and keeps the ranking within each part: if row 1 of four breaks a
    // rule, the order is 0, 2, 3, 1.
    std::vector<std::size_t> order(sections.combinations.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_partition(order.begin(), order.end(),
                          [&sections](std::size_t i) { return sections.combinations[i].brokenRule.empty(); });
    return order;
}

std::optional<std::size_t> bestPairRow(const resultSections& sections) {
    // An empty list has to leave here, since front() on an empty vector is undefined.
    if (sections.combinations.empty())
        return std::nullopt;
    const std::size_t best = passingFirst(sections).front();
    // Passing pairs lead the order, so a broken rule at its front means that no pair passes.
    if (!sections.combinations[best].brokenRule.empty())
        return std::nullopt;
    return best;
}
