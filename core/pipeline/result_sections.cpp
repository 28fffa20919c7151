// A run's result in the order every view lists it, each primer and combination at its first place only.
#include "core/pipeline/result_sections.h"

#include <map>
#include <set>

#include "core/pipeline/primer_order.h"
#include "core/text/int_conversion.h"

namespace {

// Keeps the identities a section has listed, so that a repeat further down is left out.
class FirstPlaceFilter {
public:
    // insert reports whether the text was new, so one call both tests and remembers it.
    bool firstTime(const std::string& identity) { return seen.insert(identity).second; }

private:
    std::set<std::string> seen;
};

// The order runs from the lowest score up, so of several records with one identity the
// lowest-scored is kept.
std::vector<Primer_data*> firstPlaces(const primerOrder& order, fastaLoader& contig) {
    std::vector<Primer_data*> listed;
    FirstPlaceFilter filter;
    for (const auto& entry : order)
        if (filter.firstTime(primerIdentity(*entry.second, contig)))
            listed.push_back(entry.second);
    return listed;
}

// Lists each left primer with the partner Primer3 gave it, ranked on the untruncated sum of both
// scores. Repeats stay in, unlike in the other sections, and a primer without a partner is
// skipped.
std::vector<Primer_data*> originalPairs(const primerOrder& leftOrder) {
    std::multimap<rankKey, Primer_data*> pairs;
    for (const auto& entry : leftOrder) {
        const Primer_data& left = *entry.second;
        if (left.partner)
            pairs.emplace(rankOf(left, *left.partner, left.ss + left.partner->ss), entry.second);
    }
    std::vector<Primer_data*> listed;
    for (const auto& entry : pairs)
        listed.push_back(entry.second);
    return listed;
}

// Joins every left with every right primer before repeats are dropped, so 100 of each make 10,000
// entries to rank.
std::vector<Primer_pair> combinations(const primerOrder& leftOrder, const primerOrder& rightOrder,
                                      fastaLoader& contig) {
    std::multimap<rankKey, Primer_pair> ranked;
    for (const auto& left : leftOrder)
        for (const auto& right : rightOrder) {
            // The sum is cut to a whole number: 10.4 and 5.3 give 15, so close pairs can tie on
            // score.
            Primer_pair pair{left.second, right.second, truncToInt(left.second->ss + right.second->ss)};
            ranked.emplace(rankOf(*pair.left, *pair.right, pair.score), pair);
        }
    // Each primer's identity once, not once per combination it is in.
    std::map<const Primer_data*, std::string> identities;
    for (const primerOrder* order : {&leftOrder, &rightOrder})
        for (const auto& entry : *order)
            identities.emplace(entry.second, primerIdentity(*entry.second, contig));
    std::vector<Primer_pair> listed;
    FirstPlaceFilter filter;
    for (const auto& entry : ranked) {
        const Primer_pair& pair = entry.second;
        // A combination is a repeat only when both sides' identities were listed together before;
        // either primer may recur with another partner.
        if (filter.firstTime(identities[pair.left] + "::" + identities[pair.right]))
            listed.push_back(pair);
    }
    return listed;
}

} // namespace

// Records with equal text here count as the same primer, whatever their scores or names.
std::string primerIdentity(const Primer_data& primer, fastaLoader& contig) {
    return primer.getPosSeq(&contig);
}

resultSections buildResultSections(primerSet& set, fastaLoader& contig) {
    primerOrder leftOrder, rightOrder;
    buildPrimerOrders(set, leftOrder, rightOrder);
    // The sections hold pointers into set, so they are valid only while its lists stay in place.
    resultSections sections;
    sections.left = firstPlaces(leftOrder, contig);
    sections.right = firstPlaces(rightOrder, contig);
    sections.originalPairs = originalPairs(leftOrder);
    sections.combinations = combinations(leftOrder, rightOrder, contig);
    return sections;
}
