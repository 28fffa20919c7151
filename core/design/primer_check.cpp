// The check of a lab's primers: expanded, searched all at once, their sites and products gathered by pair.
#include "core/design/primer_check.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "core/sequence/degenerate_primer.h"

namespace {

// Why primer cannot be searched; empty when it can, with its expansions filled in.
std::string primerRefusal(CheckedPrimer& primer, long long longest) {
    // The length tests come before the expansion, so a primer of unusable length is never
    // expanded.
    const std::string named = "the " + primer.role + " primer " + primer.written;
    if (primer.written.size() < LEAST_CHECKED_PRIMER)
        return named + " has " + std::to_string(primer.written.size()) + " bases, fewer than the " +
               std::to_string(LEAST_CHECKED_PRIMER) + " a checked primer needs";
    // A site that runs over the end of one piece is sure to lie whole in the next only when it is
    // no longer than the overlap.
    if (static_cast<long long>(primer.written.size()) > longest)
        return named + " has " + std::to_string(primer.written.size()) + " bases, more than the " +
               std::to_string(longest) + " the site index's pieces overlap";
    std::string error;
    if (!expandDegeneratePrimer(primer.written, MOST_PRIMER_EXPANSIONS, primer.expansions, error))
        return named + ": " + error;
    return "";
}

// The pair's primers, expanded, and why it cannot be checked when it cannot.
PairCheck expandedPair(const ListedPair& pair, long long longest) {
    PairCheck check{pair, "", {}, {}};
    // The order matters: checkPairs takes primers[0] as left and primers[1] as right. Empty
    // entries are skipped below, so a listed pair must have both its left and right primers
    // written.
    const std::pair<const char*, const std::string*> roles[] = {
        {"left", &pair.left}, {"right", &pair.right}, {"probe", &pair.probe}};
    for (const auto& [role, written] : roles) {
        if (written->empty())
            continue;
        CheckedPrimer primer;
        primer.role = role;
        primer.written = *written;
        check.refusal = primerRefusal(primer, longest);
        // The first refused primer settles the pair. Clearing the primers already accepted keeps a
        // refused pair from adding queries to the search.
        if (!check.refusal.empty()) {
            check.primers.clear();
            return check;
        }
        check.primers.push_back(std::move(primer));
    }
    return check;
}

// The sites of every expansion of primer, one a place, in place order.
void gatherSites(CheckedPrimer& primer, const std::map<std::string, std::size_t>& queryOf,
                 const std::vector<PrimerSites>& found) {
    // The map does two jobs: it keeps one site for each place and direction, and its key order
    // becomes the order of primer.sites.
    std::map<std::tuple<long, long, bool>, CheckedSite> byPlace;
    for (const std::string& expansion : primer.expansions) {
        // found runs parallel to the queries checkPairs built, and at() relies on every expansion
        // having been entered in queryOf there.
        const PrimerSites& sites = found[queryOf.at(expansion)];
        primer.capped = primer.capped || sites.capped;
        for (const BindingSite& site : *sites.sites) {
            const auto place = std::make_tuple(site.subject, site.fivePrime, site.extendsUp);
            const auto [kept, fresh] = byPlace.emplace(place, CheckedSite{site, expansion});
            // emplace leaves an existing entry alone, so a better site must replace it by hand. If
            // one expansion binds a place with 2 mismatches and a later one with 0, the later is
            // kept; on a tie the earlier stays.
            if (!fresh && site.mismatches < kept->second.site.mismatches)
                kept->second = CheckedSite{site, expansion};
        }
    }
    for (auto& [place, site] : byPlace)
        primer.sites.push_back(std::move(site));
}

std::vector<BindingSite> bindingSites(const CheckedPrimer& primer) {
    std::vector<BindingSite> sites;
    for (const CheckedSite& site : primer.sites)
        sites.push_back(site.site);
    return sites;
}

} // namespace

// A refused pair holds no primers, so it is never capped.
bool PairCheck::capped() const {
    return std::any_of(primers.begin(), primers.end(), [](const CheckedPrimer& p) { return p.capped; });
}

CheckRun checkPairs(const CheckList& list, const CheckSearch& search) {
    SiteIndexStore index;
    // The index is opened before any primer is judged, because its manifest supplies the longest
    // primer length allowed.
    openSiteIndex(search.database, search.sites.buildJobs, index);
    const long long longest = index.manifest().layout.overlap;
    CheckRun run;
    for (const ListedPair& pair : list.pairs)
        run.pairs.push_back(expandedPair(pair, longest));
    // Bad lines become pairs with a refusal and no primers, so the later steps pass over them
    // without a special case.
    for (const BadCheckLine& bad : list.bad)
        run.pairs.push_back({ListedPair{bad.line, bad.name, "", "", ""}, bad.reason, {}, {}});
    // Good and bad lines were appended as two groups; sorting by line number weaves them back
    // together.
    std::stable_sort(run.pairs.begin(), run.pairs.end(),
                     [](const PairCheck& a, const PairCheck& b) { return a.pair.line < b.pair.line; });
    // Every expansion of every primer once, whichever pairs share it: one pass of the index for them all.
    std::map<std::string, std::size_t> queryOf;
    // The value queryOf stores is the expansion's position in this vector, so the two must grow
    // together.
    std::vector<SearchedPrimer> queries;
    for (const PairCheck& check : run.pairs)
        for (const CheckedPrimer& primer : check.primers)
            for (const std::string& expansion : primer.expansions)
                if (queryOf.emplace(expansion, queries.size()).second)
                    queries.push_back({expansion, true});
    // When every pair is refused or the list is empty, there is nothing to look up and the index
    // is not searched.
    const std::vector<PrimerSites> found =
        queries.empty() ? std::vector<PrimerSites>()
                        : indexedBindingSites(search.database, search.sites, index, queries);
    for (PairCheck& check : run.pairs) {
        for (CheckedPrimer& primer : check.primers)
            gatherSites(primer, queryOf, found);
        // The refusal test also guards the indexing, since a refused pair has no primers[0]. Probe
        // sites are gathered above but take no part in the products.
        if (check.refusal.empty())
            check.products = predictProducts(bindingSites(check.primers[0]), bindingSites(check.primers[1]),
                                             search.maxProductSize);
    }
    return run;
}

std::string checkVerdict(const PairCheck& check) {
    if (!check.refusal.empty())
        return "";
    // This must come before the counts: with sites cut off at the limit, a single product found
    // does not show that the pair is specific.
    if (check.capped())
        return "many products (a primer binds at more sites than the site limit)";
    if (check.products.empty())
        return "no product";
    if (check.products.size() == 1)
        return "specific (one product)";
    return std::to_string(check.products.size()) + " products";
}
