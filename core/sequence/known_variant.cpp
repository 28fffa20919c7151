// A known variant and the match of a contig's name to a VCF's chromosome names.
#include "core/sequence/known_variant.h"

#include <algorithm>
#include <sstream>

namespace {

const std::string CHR = "chr";

bool holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

std::string chromosomeTwin(const std::string& name) {
    // A bare "chr" does not count as prefixed, so its twin is "chrchr" and not an empty name. The
    // match is case-sensitive: "Chr20" becomes "chrChr20".
    const bool prefixed = name.compare(0, CHR.size(), CHR) == 0 && name.size() > CHR.size();
    return prefixed ? name.substr(CHR.size()) : CHR + name;
}

std::optional<std::string> vcfChromosomeFor(const std::string& contigName,
                                            const std::vector<std::string>& names) {
    // The exact name goes first, so a list holding both "20" and "chr20" never swaps one for the
    // other.
    if (holds(names, contigName))
        return contigName;
    const std::string twin = chromosomeTwin(contigName);
    // An empty name's twin is "chr", which must not match an entry of that name.
    if (!contigName.empty() && holds(names, twin))
        return twin;
    return std::nullopt;
}

std::string variantText(const KnownVariant& variant) {
    std::ostringstream text;
    if (!variant.id.empty() && variant.id != ".")
        text << variant.id << " ";
    text << variant.chromosome << ":" << variant.position << " " << variant.reference << ">"
         << variant.alternatives;
    // Tests presence, not value: a frequency of 0 still prints "(AF 0)".
    if (variant.alleleFrequency)
        text << " (AF " << *variant.alleleFrequency << ")";
    else
        text << " (no AF)";
    return text.str();
}
