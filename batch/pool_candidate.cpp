// A SNP's pairs for a pool, and their line in the SNP's result.
#include "batch/pool_candidate.h"

#include <sstream>

#include "core/design/pair_products.h"
#include "core/text/text_utils.h"

namespace {

// Picks the pairs of a SNP that may join a pool, and turns each into a line of text and back.
// formatPoolCandidate and parsePoolCandidate share one layout, so a change to either must be
// matched in the other: tabs between five fields, semicolons between sites, commas between a
// site's six values. Both keep unknown sites (a null pointer) apart from a known but empty list.
const char* const UNKNOWN = "unknown";

// Products worked out during the ranking are reused; combinationProducts is read only when the
// ranking went by products.
PairProducts productsOf(const resultSections& sections, std::size_t i, long maxProductSize) {
    const Primer_pair& pair = sections.combinations[i];
    return sections.rankedByProducts ? sections.combinationProducts[i]
                                     : productsOfPair(*pair.left, *pair.right, maxProductSize);
}

std::string sitesText(const std::shared_ptr<const std::vector<BindingSite>>& sites) {
    if (!sites)
        return UNKNOWN;
    std::ostringstream out;
    // Comparing addresses finds the first site, which takes no separator before it.
    for (const BindingSite& site : *sites)
        out << (&site == sites->data() ? "" : ";") << site.subject << "," << (site.extendsUp ? "+" : "-")
            << "," << site.fivePrime << "," << site.threePrime << "," << site.mismatches << ","
            << site.threePrimeMismatches;
    return out.str();
}

// Keeps empty parts, so n separators give n + 1 parts and empty text gives one. A line ending in a
// tab, as an empty last site list leaves it, therefore still has its fifth field.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

bool parseSites(const std::string& text, std::shared_ptr<const std::vector<BindingSite>>& sites) {
    if (text == UNKNOWN) {
        sites = nullptr;
        return true;
    }
    auto parsed = std::make_shared<std::vector<BindingSite>>();
    // Splitting empty text would give one empty part, which fails the six-field check; skipping it
    // yields an empty list instead of a refusal.
    if (!text.empty())
        for (const std::string& siteText : split(text, ';')) {
            const std::vector<std::string> fields = split(siteText, ',');
            if (fields.size() != 6 || (fields[1] != "+" && fields[1] != "-"))
                return false;
            const std::optional<long long> subject = wholeLongOf(fields[0]), five = wholeLongOf(fields[2]),
                                           three = wholeLongOf(fields[3]),
                                           mismatches = wholeLongOf(fields[4]),
                                           threePrime = wholeLongOf(fields[5]);
            if (!subject || !five || !three || !mismatches || !threePrime)
                return false;
            parsed->push_back({static_cast<long>(*subject), fields[1] == "+", static_cast<long>(*five),
                               static_cast<long>(*three), static_cast<int>(*mismatches),
                               static_cast<int>(*threePrime)});
        }
    // Reached only when every site has parsed, so a refused text leaves sites unchanged.
    sites = std::move(parsed);
    return true;
}

} // namespace

std::vector<PoolCandidate> poolCandidatesOf(const resultSections& sections, long maxProductSize) {
    std::vector<PoolCandidate> candidates;
    const std::vector<std::size_t> order = passingFirst(sections);
    long firstRank = 0;
    for (std::size_t rank = 0; rank < order.size() && candidates.size() < POOL_CANDIDATES; ++rank) {
        const Primer_pair& pair = sections.combinations[order[rank]];
        const long offTarget = offTargetRank(productsOf(sections, order[rank], maxProductSize));
        // The first pair is kept even if it breaks a rule, and sets the limit for the rest. With
        // off-target ranks 1, 0, 2, 1 and no broken rules, the pairs at 0, 1 and 3 are kept, and
        // those places are stored as their pair lines.
        if (rank == 0)
            firstRank = offTarget;
        else if (!pair.brokenRule.empty() || offTarget > firstRank)
            continue;
        candidates.push_back({rank, pair.left->seq.toString(), pair.right->seq.toString(),
                              pair.left->bindingSites, pair.right->bindingSites});
    }
    return candidates;
}

std::string formatPoolCandidate(const PoolCandidate& candidate) {
    return std::to_string(candidate.pairLine) + "\t" + candidate.left + "\t" + candidate.right + "\t" +
           sitesText(candidate.leftSites) + "\t" + sitesText(candidate.rightSites);
}

std::optional<PoolCandidate> parsePoolCandidate(const std::string& line) {
    const std::vector<std::string> fields = split(line, '\t');
    PoolCandidate candidate;
    // A wrong field count gives nothing here, and the test below then stops before it indexes the
    // fields.
    const std::optional<long long> pairLine = fields.size() == 5 ? wholeLongOf(fields[0]) : std::nullopt;
    // A negative pair line is refused because the cast to size_t would turn it into a huge index.
    if (!pairLine || *pairLine < 0 || fields[1].empty() || fields[2].empty() ||
        !parseSites(fields[3], candidate.leftSites) || !parseSites(fields[4], candidate.rightSites))
        return std::nullopt;
    candidate.pairLine = static_cast<std::size_t>(*pairLine);
    candidate.left = fields[1];
    candidate.right = fields[2];
    return candidate;
}
