// Restriction enzymes for CAPS assays: the table they are read from, where an enzyme cuts a PCR product's
// top strand, and the enzyme that tells a SNP's two alleles apart most clearly on an agarose gel.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/sequence/genotyping_assay.h"

struct RestrictionEnzyme {
    std::string name; // REBASE's
    std::string site; // 5' to 3', upper-case IUPAC letters
    // The bases of the site, counted on the top strand from its first base, before the top strand's cut.
    int cut = 0;
    // The same for the bottom strand's cut (EcoRI G^AATTC: 5). Read for a site that is not its own reverse
    // complement only: found on the minus strand, that site is cut on the top strand where the enzyme cuts
    // the strand opposite its own. A palindromic site's bottom cut always mirrors its top one.
    int bottomCut = 0;
};

// The enzymes of a table: a header line "name<TAB>site<TAB>cut<TAB>bottom_cut", then one enzyme a line
// (lines starting with # and empty lines are skipped). False, with error naming file, the line and what
// is wrong with it (a site letter that is no IUPAC base, a cut that is no whole number of bases, a name
// that an earlier line has, a palindromic site whose two cuts do not mirror each other), or that the table
// holds no enzyme.
[[nodiscard]] bool parseEnzymeTable(const std::string& text, const std::string& file,
                                    std::vector<RestrictionEnzyme>& enzymes, std::string& error);
// The enzyme table at path; false, with error naming the file, when it cannot be read or parsed.
[[nodiscard]] bool loadEnzymeTable(const std::string& path, std::vector<RestrictionEnzyme>& enzymes,
                                   std::string& error);

// Where the enzyme cuts the sequence's top strand, each the 0-based index of the first base after a cut,
// sorted, each once; the site is found on both strands. A base of the sequence matches a site's letter
// only when every base it may stand for does (N matches N alone, A matches A, W or N); a cut that falls at
// either end of the sequence or outside it is none.
std::vector<long> topStrandCuts(const RestrictionEnzyme& enzyme, const std::string& sequence);
// The sizes of the pieces that the cuts (sorted, as topStrandCuts gives them) make of a sequence of
// length bases, in the sequence's order.
std::vector<long> fragmentSizes(const std::vector<long>& cuts, long length);

// What an agarose gel tells apart: a band of at least this many bases, and two bands that differ by at
// least this many.
inline constexpr long SHORTEST_TELLING_FRAGMENT = 30;
inline constexpr long LEAST_BAND_GAP = 20;

// The enzyme that tells apart the two products of one amplicon, with allele 1 and with allele 2 at the
// SNP, most clearly on an agarose gel, with each allele's fragments; nothing when none tells them apart.
// An enzyme does when the alleles' fragments differ and each fragment that one allele has and the other
// has not (a telling fragment; counted as multisets) is SHORTEST_TELLING_FRAGMENT bases or longer and
// differs by LEAST_BAND_GAP bases or more from each fragment of the other allele. The first ranked has the
// widest least gap between a telling fragment and the other allele's fragments; then the fewest fragments
// of both alleles together; then the name.
std::optional<EnzymeDigest> bestEnzyme(const std::vector<RestrictionEnzyme>& enzymes,
                                       const std::string& product1, const std::string& product2);
