// Where a primer binds in the database, judged from one BLAST alignment: the alignment is widened to the
// whole primer with the database's own bases, and the site binds when its 3' end matches well enough.
#pragma once

#include <functional>
#include <optional>
#include <string>

// One BLAST alignment of a query against a database sequence (the subject).
struct QueryAlignment {
    long subject = 0;    // the subject's place in the database
    long queryStart = 0; // 1-based, queryStart <= queryEnd
    long queryEnd = 0;
    long subjectStart = 0; // 1-based; subjectStart > subjectEnd when the query lies on the minus strand
    long subjectEnd = 0;
    std::string querySeq; // the aligned strings, '-' marking a gap
    std::string subjectSeq;
    long query = 0; // the query's place in the query file, 0 for the first
};

// Whether the aligned strings fit the coordinates: as many bases (not gaps) as the coordinates span, of
// equal length, neither beginning nor ending with a gap.
bool alignmentFitsItsCoordinates(long queryStart, long queryEnd, long subjectStart, long subjectEnd,
                                 const std::string& querySeq, const std::string& subjectSeq);

// What was searched: the primer itself (its 3' end is the query's end) or, for a right primer, its
// reverse complement (its 3' end is the query's start).
struct SearchedPrimer {
    std::string query;
    bool threePrimeAtQueryEnd = true;
};

// When a site binds: Primer-BLAST's defaults ignore a target with at least 2 mismatches among the last 5
// bases at the 3' end, or with 6 or more mismatches in all.
struct BindingRules {
    int threePrimeBases = 5;
    int threePrimeMismatchesThatUnbind = 2;
    int mismatchesThatUnbind = 6;
};

// A site where the whole primer lies on the subject, from its 5' end to its 3' end.
struct BindingSite {
    long subject = 0;
    bool extendsUp = true; // the polymerase extends it toward higher subject positions
    long fivePrime = 0;    // subject positions, 1-based; may lie off the subject's ends
    long threePrime = 0;
    int mismatches = 0;           // over the whole primer: a gap, or a base off the subject, counts
    int threePrimeMismatches = 0; // among the rules' last bases at the 3' end
};

// The subject's plus-strand bases from position from to position to (1-based, inclusive); shorter or
// empty where the subject ends or cannot be read.
using SubjectBases = std::function<std::string(long subject, long from, long to)>;

// The other strand of bases, read 5' to 3': anything but A, C, G and T (either case) becomes N.
std::string otherStrand(const std::string& bases);

// The site of the alignment, widened to the whole primer; nothing when it does not bind by the rules.
std::optional<BindingSite> bindingSiteOf(const QueryAlignment& alignment, const SearchedPrimer& primer,
                                         const SubjectBases& bases, const BindingRules& rules);
