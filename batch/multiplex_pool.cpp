// Conflicts between pooled assays, and the greedy swaps that lessen them.
#include "batch/multiplex_pool.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "core/sequence/pcr_products.h"

namespace {

// Counts the dimers and shared products between the chosen primer pairs of different assays, then
// swaps one pair at a time while that lowers the count. settlePool refuses an assay without
// candidates, then runs a PoolSettler, which holds the current choice, the dimer answers learned
// so far and the comparisons already made. Dimers must be learned before pairs are compared,
// because the comparison looks them up with at(), which throws for a primer never asked about.
// Products need no such step, as the binding sites come with the candidates.
struct PoolPrimer {
    std::string name; // "left:SEQ" or "right:SEQ"
    const std::string* bases;
    const std::vector<BindingSite>* sites; // null when unknown
};

// The bases and sites point into the given pair, which must outlive the returned primers.
std::vector<PoolPrimer> primersOf(const PoolCandidate& pair) {
    return {{"left:" + pair.left, &pair.left, pair.leftSites.get()},
            {"right:" + pair.right, &pair.right, pair.rightSites.get()}};
}

class PoolSettler {
public:
    PoolSettler(const std::vector<PoolAssay>& assays, const PoolRules& rules, const DimerAnswers& dimers)
        : assays(assays), rules(rules), dimers(dimers) {}

    bool settle(PoolOutcome& outcome, std::string& error) {
        chosen.assign(assays.size(), 0);
        std::vector<std::size_t> everyAssay(assays.size());
        for (std::size_t i = 0; i < assays.size(); ++i)
            everyAssay[i] = i;
        if (!learnDimers(everyAssay, false, error))
            return false;
        std::vector<std::size_t> counts = conflictCounts();
        std::size_t total = 0;
        for (std::size_t count : counts)
            total += count;
        // Both assays of a conflict count it, so the sum is halved: a single conflict gives counts
        // of 1 and 1, a total of 2, and one conflict here.
        outcome.conflictsBefore = total / 2;
        // Each swap lowers one assay's conflicts and leaves those among the others as they were,
        // so the pool's total falls every time and the loop must end.
        while (true) {
            std::vector<std::size_t> order;
            for (std::size_t i = 0; i < assays.size(); ++i)
                if (counts[i] > 0)
                    order.push_back(i);
            std::stable_sort(order.begin(), order.end(),
                             [&counts](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
            bool swapped = false;
            for (std::size_t i : order) {
                // The unchosen candidates' dimers are asked for only now, when this assay may
                // swap. Whichever candidate wins, its dimers with the other chosen pairs are then
                // known for the recount.
                if (!learnDimers({i}, true, error))
                    return false;
                std::size_t best = chosen[i], fewest = counts[i];
                for (std::size_t c = 0; c < assays[i].candidates.size(); ++c) {
                    const std::size_t count = conflictsOf(i, c).size();
                    // Strictly fewer: if the current pair has 3 conflicts and the candidates 3, 1
                    // and 1, the second is taken. A mere tie with the current pair never causes a
                    // swap.
                    if (count < fewest) {
                        best = c;
                        fewest = count;
                    }
                }
                if (best != chosen[i]) {
                    chosen[i] = best;
                    swapped = true;
                    // The swap may change other assays' counts too, so the order is stale and must
                    // be rebuilt before the next swap.
                    break;
                }
            }
            if (!swapped)
                break;
            counts = conflictCounts();
        }
        outcome.chosen = chosen;
        outcome.conflicts.clear();
        outcome.unknownSites.clear();
        for (std::size_t i = 0; i < assays.size(); ++i) {
            const PoolCandidate& pair = assays[i].candidates[chosen[i]];
            if (!pair.leftSites || !pair.rightSites)
                outcome.unknownSites.push_back(i);
            // Starting at i + 1 lists each conflict once, under the earlier assay.
            for (std::size_t j = i + 1; j < assays.size(); ++j) {
                const std::vector<PoolConflict>& found = conflictsBetween(i, chosen[i], j, chosen[j]);
                outcome.conflicts.insert(outcome.conflicts.end(), found.begin(), found.end());
            }
        }
        return true;
    }

private:
    // Asks for the dimers not yet known between the pairs of the given assays (every candidate of theirs
    // when allCandidates, else the chosen one) and the chosen pairs of the other assays, in one call.
    bool learnDimers(const std::vector<std::size_t>& mine, bool allCandidates, std::string& error) {
        std::vector<DimerQuery> queries;
        std::set<std::pair<std::string, std::string>> asked;
        const auto ask = [&](const std::string& primer, const std::string& partner) {
            const std::pair<std::string, std::string> key(primer, partner);
            // An answer of no structure is stored as well, so it counts as known and is not asked
            // for again.
            if (known.count(key) == 0 && asked.insert(key).second)
                queries.push_back({primer, partner});
        };
        for (std::size_t i : mine) {
            const std::size_t first = allCandidates ? 0 : chosen[i];
            const std::size_t last = allCandidates ? assays[i].candidates.size() : chosen[i] + 1;
            for (std::size_t c = first; c < last; ++c)
                for (std::size_t j = 0; j < assays.size(); ++j)
                    if (j != i)
                        for (const PoolPrimer& p : primersOf(assays[i].candidates[c]))
                            for (const PoolPrimer& q : primersOf(assays[j].candidates[chosen[j]])) {
                                // Each direction tests a different primer's 3' end. Two assays
                                // with four distinct primers need 2 x 2 x 2 = 8 queries; the
                                // second assay's turn in the outer loop repeats the same eight and
                                // adds none.
                                ask(*p.bases, *q.bases);
                                ask(*q.bases, *p.bases);
                            }
        }
        std::vector<std::optional<double>> answers;
        if (queries.empty())
            return true;
        if (!dimers(queries, answers, error))
            return false;
        // Answers are matched to queries by position, so a shorter list would be read past its
        // end.
        if (answers.size() != queries.size()) {
            error = std::to_string(answers.size()) + " dimer answers to " + std::to_string(queries.size()) +
                    " queries";
            return false;
        }
        for (std::size_t k = 0; k < queries.size(); ++k)
            known[{queries[k].primer, queries[k].partner}] = answers[k];
        return true;
    }

    // The stronger of the two 3' ends' dimers, nothing when neither forms a structure.
    std::optional<double> dimerOf(const std::string& a, const std::string& b) const {
        const std::optional<double> one = known.at({a, b}), other = known.at({b, a});
        if (!one || !other)
            return one ? one : other;
        // The lower ΔG is the stronger dimer: -11 and -7 give -11.
        return std::min(*one, *other);
    }

    // Two given pairs conflict the same way every time they are compared: each swap compares them again,
    // and a primer binding at thousands of sites makes predicting products dear, so each is worked out once.
    const std::vector<PoolConflict>& conflictsBetween(std::size_t i, std::size_t c, std::size_t j,
                                                      std::size_t d) const {
        // The key keeps (i, j) and (j, i) apart because the stored conflicts name i as the assay
        // and j as the partner. Later insertions into a std::map do not move its entries, so the
        // returned reference stays valid.
        const auto [place, added] = compared.try_emplace({i, c, j, d});
        if (added)
            place->second = compareAnew(i, c, j, d);
        return place->second;
    }

    // Each of the four primer combinations can add one dimer and one product conflict, so two
    // assays can have up to eight.
    std::vector<PoolConflict> compareAnew(std::size_t i, std::size_t c, std::size_t j, std::size_t d) const {
        std::vector<PoolConflict> found;
        for (const PoolPrimer& p : primersOf(assays[i].candidates[c]))
            for (const PoolPrimer& q : primersOf(assays[j].candidates[d])) {
                const std::optional<double> deltaG = dimerOf(*p.bases, *q.bases);
                // With a limit of -9, a ΔG of -9.5 conflicts and one of exactly -9 does not.
                if (deltaG && *deltaG < rules.maxDimerDeltaG)
                    found.push_back({i, j, p.name, q.name, ConflictKind::Dimer, *deltaG, 0});
                if (!p.sites || !q.sites)
                    continue;
                // Zero stands for no product yet. Products of 900 and 350 make one conflict of
                // size 350, so a primer pair counts once however many products it makes.
                long shortest = 0;
                // Products of one primer's sites alone are its own assay's business.
                for (const PredictedProduct& product :
                     predictProducts(*p.sites, *q.sites, rules.maxProductSize))
                    if (product.kind == ProductKind::leftRight &&
                        (shortest == 0 || product.size() < shortest))
                        shortest = product.size();
                if (shortest > 0)
                    found.push_back({i, j, p.name, q.name, ConflictKind::Product, 0.0, shortest});
            }
        return found;
    }

    std::vector<PoolConflict> conflictsOf(std::size_t i, std::size_t c) const {
        std::vector<PoolConflict> found;
        for (std::size_t j = 0; j < assays.size(); ++j)
            if (j != i) {
                const std::vector<PoolConflict>& between = conflictsBetween(i, c, j, chosen[j]);
                found.insert(found.end(), between.begin(), between.end());
            }
        return found;
    }

    std::vector<std::size_t> conflictCounts() const {
        std::vector<std::size_t> counts(assays.size());
        for (std::size_t i = 0; i < assays.size(); ++i)
            counts[i] = conflictsOf(i, chosen[i]).size();
        return counts;
    }

    const std::vector<PoolAssay>& assays;
    const PoolRules& rules;
    const DimerAnswers& dimers;
    std::vector<std::size_t> chosen;
    std::map<std::pair<std::string, std::string>, std::optional<double>> known;
    // Mutable so that the const comparisons can fill it. Entries stay right because neither the
    // rules nor a known dimer answer changes while the pool is settled.
    mutable std::map<std::array<std::size_t, 4>, std::vector<PoolConflict>> compared;
};

} // namespace

bool settlePool(const std::vector<PoolAssay>& assays, const PoolRules& rules, const DimerAnswers& dimers,
                PoolOutcome& outcome, std::string& error) {
    for (const PoolAssay& assay : assays)
        if (assay.candidates.empty()) {
            error = "assay '" + assay.id + "' has no pair to pool";
            return false;
        }
    return PoolSettler(assays, rules, dimers).settle(outcome, error);
}
