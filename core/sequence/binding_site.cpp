// A primer's binding site from one BLAST alignment, widened to the whole primer and judged at its 3' end.
#include "core/sequence/binding_site.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

char upper(char base) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(base)));
}

// The result is upper-case whatever the input's case. A gap or an ambiguity code turns into N,
// which sameBase then counts as a mismatch.
char complement(char base) {
    switch (upper(base)) {
    case 'A':
        return 'T';
    case 'C':
        return 'G';
    case 'G':
        return 'C';
    case 'T':
        return 'A';
    default:
        return 'N';
    }
}

// Case is ignored, so soft-masked bases still match. N matches nothing, not even another N.
bool sameBase(char a, char b) {
    return a != '-' && b != '-' && upper(a) == upper(b) && upper(a) != 'N';
}

} // namespace

std::string otherStrand(const std::string& bases) {
    std::string other(bases.rbegin(), bases.rend());
    std::transform(other.begin(), other.end(), other.begin(), complement);
    return other;
}

bool alignmentFitsItsCoordinates(long queryStart, long queryEnd, long subjectStart, long subjectEnd,
                                 const std::string& querySeq, const std::string& subjectSeq) {
    const auto bases = [](const std::string& aligned) {
        return static_cast<long>(aligned.size() - std::count(aligned.begin(), aligned.end(), '-'));
    };
    const auto endsWithBases = [](const std::string& aligned) {
        return !aligned.empty() && aligned.front() != '-' && aligned.back() != '-';
    };
    // The subject span takes the absolute difference because a minus-strand alignment runs
    // downward: 30 to 11 is 20 bases.
    return endsWithBases(querySeq) && endsWithBases(subjectSeq) && queryStart >= 1 &&
           queryStart <= queryEnd && subjectStart >= 1 && subjectEnd >= 1 &&
           querySeq.size() == subjectSeq.size() && bases(querySeq) == queryEnd - queryStart + 1 &&
           bases(subjectSeq) == std::abs(subjectEnd - subjectStart) + 1;
}

// Fills one mismatch flag per primer position, from the aligned columns first and from the
// subject's bases for the ends the alignment leaves out, then counts the flags. The aligned
// strings must hold no more query bases than the coordinates span, since the column walk indexes
// the flags by them; alignmentFitsItsCoordinates checks that.
std::optional<BindingSite> bindingSiteOf(const QueryAlignment& alignment, const SearchedPrimer& primer,
                                         const SubjectBases& bases, const BindingRules& rules) {
    const long length = static_cast<long>(primer.query.size());
    if (length == 0 || alignment.queryStart < 1 || alignment.queryEnd > length ||
        alignment.queryStart > alignment.queryEnd || alignment.querySeq.size() != alignment.subjectSeq.size())
        return std::nullopt;
    const long direction = alignment.subjectStart <= alignment.subjectEnd ? 1 : -1;
    // The subject position facing query position i, outside the alignment's gaps.
    const auto facing = [&](long i) {
        // With subjectStart 200, queryStart 3 and the minus strand, position 5 faces 198 and
        // position 1, before the alignment, faces 202.
        return alignment.subjectStart + direction * (i - alignment.queryStart);
    };

    // Whether each query position (1-based) matches; a gap in the query counts against the base before it.
    std::vector<bool> mismatch(length + 1, false);
    long position = alignment.queryStart - 1;
    for (std::size_t column = 0; column < alignment.querySeq.size(); ++column) {
        if (alignment.querySeq[column] != '-')
            ++position;
        // A gap column ahead of the first query base would fall on queryStart - 1, so it is
        // charged to queryStart.
        const long at = std::max(position, alignment.queryStart);
        if (!sameBase(alignment.querySeq[column], alignment.subjectSeq[column]))
            mismatch[at] = true;
    }
    // The primer's bases beyond the alignment, against the subject's own bases there.
    const auto compareOutside = [&](long from, long to) {
        if (from > to)
            return;
        // On the minus strand facing(from) is the higher end, hence the min and max. Positions
        // before the subject's start are cut off: facing -1 to 1 asks for base 1 alone, and the
        // other two get negative offsets and count as mismatches.
        const long low = std::max(1L, std::min(facing(from), facing(to)));
        const long high = std::max(facing(from), facing(to));
        const std::string plus = high >= low ? bases(alignment.subject, low, high) : "";
        for (long i = from; i <= to; ++i) {
            const long offset = facing(i) - low;
            const bool known = offset >= 0 && offset < static_cast<long>(plus.size());
            const char subjectBase = known ? (direction > 0 ? plus[offset] : complement(plus[offset])) : '-';
            mismatch[i] = !sameBase(primer.query[i - 1], subjectBase);
        }
    };
    compareOutside(1, alignment.queryStart - 1);
    compareOutside(alignment.queryEnd + 1, length);

    BindingSite site;
    site.subject = alignment.subject;
    const long threePrimeQuery = primer.threePrimeAtQueryEnd ? length : 1;
    site.threePrime = facing(threePrimeQuery);
    site.fivePrime = facing(primer.threePrimeAtQueryEnd ? 1 : length);
    // A plus-strand hit of a right primer's reverse complement extends down, a minus-strand hit
    // up.
    site.extendsUp = (direction > 0) == primer.threePrimeAtQueryEnd;
    for (long i = 1; i <= length; ++i) {
        if (!mismatch[i])
            continue;
        ++site.mismatches;
        // The 3' base itself is at distance 0: in a 20-base primer with its 3' end at the query's
        // end, the default 5 bases are positions 16 to 20.
        const long fromThreePrime = primer.threePrimeAtQueryEnd ? length - i : i - 1;
        if (fromThreePrime < rules.threePrimeBases)
            ++site.threePrimeMismatches;
    }
    // Reaching either limit is enough: by the default rules, one 3' mismatch and five in all still
    // bind.
    if (site.threePrimeMismatches >= rules.threePrimeMismatchesThatUnbind ||
        site.mismatches >= rules.mismatchesThatUnbind)
        return std::nullopt;
    return site;
}
