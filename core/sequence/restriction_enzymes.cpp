// The restriction enzyme table, the top-strand cuts of a site on both strands, and the gel rule that picks
// the enzyme of a CAPS assay.
#include "core/sequence/restriction_enzymes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <tuple>

#include "core/system/file_text.h"

namespace {

const char* const HEADER = "name\tsite\tcut\tbottom_cut";
const int COLUMNS = 4;
const char* const IUPAC_LETTERS = "ACGTRYSWKMBDHVN";
// Each IUPAC letter's bases as bits (A 1, C 2, G 4, T 8), in the order of IUPAC_LETTERS, and the letter
// of the complementary bases.
const unsigned BASE_SETS[] = {1, 2, 4, 8, 5, 10, 6, 9, 12, 3, 14, 13, 11, 7, 15};
const char* const COMPLEMENT_LETTERS = "TGCAYRSWMKVHDBN";

// The bases an IUPAC letter of either case stands for; 0 for any other character.
unsigned baseSet(char letter) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    const char* found = upper == '\0' ? nullptr : std::strchr(IUPAC_LETTERS, upper);
    return found ? BASE_SETS[found - IUPAC_LETTERS] : 0;
}

// The reverse complement of an upper-case site; a letter that is no IUPAC base stays, matching nothing.
std::string reverseComplement(const std::string& site) {
    std::string reversed(site.rbegin(), site.rend());
    for (char& letter : reversed)
        if (const char* found = letter == '\0' ? nullptr : std::strchr(IUPAC_LETTERS, letter))
            letter = COMPLEMENT_LETTERS[found - IUPAC_LETTERS];
    return reversed;
}

// Whether the site matches the sequence at start: each base there is certain to be one its letter allows.
bool matchesAt(const std::string& site, const std::string& sequence, std::size_t start) {
    for (std::size_t i = 0; i < site.size(); ++i) {
        const unsigned base = baseSet(sequence[start + i]);
        if (base == 0 || (base & ~baseSet(site[i])) != 0)
            return false;
    }
    return true;
}

std::vector<std::string> tabFields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

// A cut position of the table: a whole number of bases, 0 or more; empty when it is one, else what is wrong.
std::string readCut(const std::string& column, const std::string& text, int& cut) {
    const char* end = text.data() + text.size();
    const auto [last, failure] = std::from_chars(text.data(), end, cut);
    if (text.empty() || failure != std::errc() || last != end || cut < 0)
        return column + " '" + text + "' is no whole number of bases (0 or more)";
    return "";
}

// The enzyme of one table line; empty when it is one, else what is wrong with the line.
std::string readEnzyme(const std::string& line, RestrictionEnzyme& enzyme) {
    const std::vector<std::string> fields = tabFields(line);
    if (fields.size() != COLUMNS)
        return "it has " + std::to_string(fields.size()) + " columns, not " + std::to_string(COLUMNS) +
               " (name, site, cut, bottom_cut, separated by tabs)";
    enzyme.name = fields[0];
    if (enzyme.name.empty())
        return "its name is empty";
    enzyme.site = fields[1];
    if (enzyme.site.empty())
        return "the site of " + enzyme.name + " is empty";
    for (char& letter : enzyme.site) {
        if (baseSet(letter) == 0)
            return "the site " + fields[1] + " of " + enzyme.name + " holds '" + letter +
                   "', which is no IUPAC base letter (" + IUPAC_LETTERS + ")";
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    }
    if (std::string wrong = readCut("cut", fields[2], enzyme.cut); !wrong.empty())
        return wrong;
    if (std::string wrong = readCut("bottom_cut", fields[3], enzyme.bottomCut); !wrong.empty())
        return wrong;
    const int mirrored = static_cast<int>(enzyme.site.size()) - enzyme.cut;
    if (enzyme.site == reverseComplement(enzyme.site) && enzyme.bottomCut != mirrored)
        return "the site " + enzyme.site + " of " + enzyme.name + " is its own reverse complement, so its " +
               "bottom_cut must mirror cut " + std::to_string(enzyme.cut) + ": " + std::to_string(mirrored) +
               ", not " + std::to_string(enzyme.bottomCut);
    return "";
}

// The fragments of the first list that the second has not, counting repeats; both sorted.
std::vector<long> unmatched(const std::vector<long>& sorted, const std::vector<long>& other) {
    std::vector<long> left;
    std::set_difference(sorted.begin(), sorted.end(), other.begin(), other.end(), std::back_inserter(left));
    return left;
}

// How clearly a gel tells the two alleles' fragments apart: the least gap between a telling fragment and
// the other allele's fragments; -1 when it cannot.
long clarity(std::vector<long> fragments1, std::vector<long> fragments2) {
    std::sort(fragments1.begin(), fragments1.end());
    std::sort(fragments2.begin(), fragments2.end());
    const std::vector<long> telling1 = unmatched(fragments1, fragments2);
    const std::vector<long> telling2 = unmatched(fragments2, fragments1);
    if (telling1.empty() && telling2.empty())
        return -1;
    long least = std::numeric_limits<long>::max();
    // False when a telling fragment is too short to see.
    const auto narrow = [&least](const std::vector<long>& telling, const std::vector<long>& others) {
        for (long fragment : telling) {
            if (fragment < SHORTEST_TELLING_FRAGMENT)
                return false;
            for (long other : others)
                least = std::min(least, std::abs(fragment - other));
        }
        return true;
    };
    if (!narrow(telling1, fragments2) || !narrow(telling2, fragments1))
        return -1;
    return least >= LEAST_BAND_GAP ? least : -1;
}

// The order of the enzymes that tell the alleles apart, the first the clearest.
std::tuple<long, std::size_t, std::string> rank(long clearness, const EnzymeDigest& digest) {
    return {-clearness, digest.fragments[0].size() + digest.fragments[1].size(), digest.name};
}

} // namespace

bool parseEnzymeTable(const std::string& text, const std::string& file,
                      std::vector<RestrictionEnzyme>& enzymes, std::string& error) {
    std::vector<RestrictionEnzyme> read;
    std::map<std::string, int> lineOf;
    std::istringstream in(text);
    bool headerSeen = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::string where = file + " line " + std::to_string(number) + ": ";
        if (!headerSeen) {
            if (line != HEADER) {
                error = where + "the header must be \"" + std::string(HEADER) + "\" (separated by tabs)";
                return false;
            }
            headerSeen = true;
            continue;
        }
        RestrictionEnzyme enzyme;
        if (std::string wrong = readEnzyme(line, enzyme); !wrong.empty()) {
            error = where + wrong;
            return false;
        }
        if (const auto earlier = lineOf.find(enzyme.name); earlier != lineOf.end()) {
            error = where + enzyme.name + " is already on line " + std::to_string(earlier->second);
            return false;
        }
        lineOf[enzyme.name] = number;
        read.push_back(std::move(enzyme));
    }
    if (read.empty()) {
        error = file + " holds no enzyme";
        return false;
    }
    enzymes = std::move(read);
    return true;
}

bool loadEnzymeTable(const std::string& path, std::vector<RestrictionEnzyme>& enzymes, std::string& error) {
    if (std::string unreadable = unreadableFileReason(path); !unreadable.empty()) {
        error = "the restriction enzyme table " + path + " cannot be read: " + unreadable;
        return false;
    }
    return parseEnzymeTable(fileText(path), path, enzymes, error);
}

std::vector<long> topStrandCuts(const RestrictionEnzyme& enzyme, const std::string& sequence) {
    const std::string& site = enzyme.site;
    const long length = static_cast<long>(sequence.size());
    const long siteLength = static_cast<long>(site.size());
    const std::string minusSite = reverseComplement(site);
    const bool palindromic = minusSite == site;
    std::vector<long> cuts;
    const auto keep = [&](long cut) {
        if (cut > 0 && cut < length)
            cuts.push_back(cut);
    };
    for (long start = 0; siteLength > 0 && start + siteLength <= length; ++start) {
        if (matchesAt(site, sequence, static_cast<std::size_t>(start)))
            keep(start + enzyme.cut);
        // The enzyme reads the minus strand here: its cut of the strand opposite its site is ours.
        if (!palindromic && matchesAt(minusSite, sequence, static_cast<std::size_t>(start)))
            keep(start + siteLength - enzyme.bottomCut);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

std::vector<long> fragmentSizes(const std::vector<long>& cuts, long length) {
    std::vector<long> sizes;
    long previous = 0;
    for (long cut : cuts) {
        sizes.push_back(cut - previous);
        previous = cut;
    }
    sizes.push_back(length - previous);
    return sizes;
}

std::optional<EnzymeDigest> bestEnzyme(const std::vector<RestrictionEnzyme>& enzymes,
                                       const std::string& product1, const std::string& product2) {
    std::optional<EnzymeDigest> best;
    long bestClarity = -1;
    for (const RestrictionEnzyme& enzyme : enzymes) {
        EnzymeDigest digest{enzyme.name, enzyme.site, {}};
        digest.fragments[0] =
            fragmentSizes(topStrandCuts(enzyme, product1), static_cast<long>(product1.size()));
        digest.fragments[1] =
            fragmentSizes(topStrandCuts(enzyme, product2), static_cast<long>(product2.size()));
        const long gap = clarity(digest.fragments[0], digest.fragments[1]);
        if (gap < 0)
            continue;
        if (!best || rank(gap, digest) < rank(bestClarity, *best)) {
            best = std::move(digest);
            bestClarity = gap;
        }
    }
    return best;
}
