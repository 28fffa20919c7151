// A primer's binding site from one BLAST alignment: widened to the whole primer with the subject's bases,
// placed by strand and by which end of the query is the primer's 3' end, and judged by the 3'-end rules.
#include "core/sequence/binding_site.h"

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace {

// A made-up subject of 600 bases without repeats worth a primer.
std::string madeUpSubject() {
    std::string bases;
    unsigned state = 12345;
    for (int i = 0; i < 600; ++i) {
        state = state * 1103515245u + 12345u;
        bases += "ACGT"[(state >> 16) & 3];
    }
    return bases;
}

// The subject's bases from..to (1-based), "" past its ends.
SubjectBases basesOf(const std::string& subject) {
    return [subject](long, long from, long to) {
        if (from < 1 || from > static_cast<long>(subject.size()))
            return std::string();
        return subject.substr(from - 1, to - from + 1);
    };
}

// BLAST's alignment of query positions queryFrom..queryTo with the subject from subjectFrom, ungapped.
QueryAlignment alignmentOf(const std::string& query, const std::string& subject, long queryFrom, long queryTo,
                           long subjectFrom, bool minusStrand) {
    QueryAlignment alignment;
    const long span = queryTo - queryFrom;
    alignment.queryStart = queryFrom;
    alignment.queryEnd = queryTo;
    alignment.subjectStart = subjectFrom;
    alignment.subjectEnd = minusStrand ? subjectFrom - span : subjectFrom + span;
    alignment.querySeq = query.substr(queryFrom - 1, span + 1);
    const long low = minusStrand ? alignment.subjectEnd : subjectFrom;
    const std::string plus = subject.substr(low - 1, span + 1);
    alignment.subjectSeq = minusStrand ? reverseComplement(plus) : plus;
    return alignment;
}

// The bases with another base at each position (1-based).
std::string withMismatchesAt(std::string bases, std::initializer_list<long> positions) {
    for (long position : positions)
        bases.replace(position - 1, 1, 1, bases[position - 1] == 'A' ? 'C' : 'A');
    return bases;
}

TEST(BindingSite, WidenedToTheWholePrimerAndJudgedAtItsThreePrimeEnd) {
    const std::string subject = madeUpSubject();
    const std::string left = subject.substr(100, 20); // subject 101..120
    const BindingRules rules;
    struct Case {
        const char* what;
        std::string query;       // the primer as BLAST found it in the subject
        long queryFrom, queryTo; // the part BLAST aligned
        std::string site;        // "" when it must not bind, else "5'..3' mismatches/3'-mismatches"
    };
    const std::vector<Case> cases = {
        {"whole primer aligned", left, 1, 20, "101..120 0/0"},
        {"alignment stops short of both ends, subject goes on matching", left, 4, 15, "101..120 0/0"},
        {"last two bases differ beyond the alignment", withMismatchesAt(left, {19, 20}), 1, 18, ""},
        {"one 3' mismatch", withMismatchesAt(left, {20}), 1, 19, "101..120 1/1"},
        {"two mismatches among the last five", withMismatchesAt(left, {16, 18}), 1, 20, ""},
        {"three internal mismatches bind", withMismatchesAt(left, {5, 8, 11}), 1, 20, "101..120 3/0"},
        {"six mismatches do not", withMismatchesAt(left, {1, 3, 5, 7, 9, 11}), 1, 20, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The alignment as BLAST shows it: the query's bases against the subject's.
        QueryAlignment alignment =
            alignmentOf(left, subject, c.queryFrom, c.queryTo, 100 + c.queryFrom, false);
        alignment.querySeq = c.query.substr(c.queryFrom - 1, c.queryTo - c.queryFrom + 1);
        const auto site = bindingSiteOf(alignment, {c.query, true}, basesOf(subject), rules);
        if (c.site.empty()) {
            EXPECT_FALSE(site.has_value());
            continue;
        }
        ASSERT_TRUE(site.has_value());
        EXPECT_TRUE(site->extendsUp);
        EXPECT_EQ(std::to_string(site->fivePrime) + ".." + std::to_string(site->threePrime) + " " +
                      std::to_string(site->mismatches) + "/" + std::to_string(site->threePrimeMismatches),
                  c.site);
    }
}

TEST(BindingSite, StrandAndSearchedOrientationPlaceTheThreePrimeEnd) {
    const std::string subject = madeUpSubject();
    const std::string plusBases = subject.substr(300, 20); // subject 301..320
    const struct {
        const char* what;
        std::string query;
        bool threePrimeAtQueryEnd;
        bool minusStrand;
        bool extendsUp;
        long fivePrime, threePrime;
    } cases[] = {
        // A right primer is searched as its reverse complement; found on the plus strand it extends down.
        {"right primer's query on the plus strand", plusBases, false, false, false, 320, 301},
        // A left primer found on the minus strand extends down too.
        {"left primer on the minus strand", reverseComplement(plusBases), true, true, false, 320, 301},
        {"right primer's query on the minus strand", reverseComplement(plusBases), false, true, true, 301,
         320},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // BLAST stopped two bases short of the query's start: the widening must read the right strand.
        const QueryAlignment alignment =
            alignmentOf(c.query, subject, 3, 20, c.minusStrand ? 318 : 303, c.minusStrand);
        const auto site = bindingSiteOf(alignment, {c.query, c.threePrimeAtQueryEnd}, basesOf(subject), {});
        ASSERT_TRUE(site.has_value());
        EXPECT_EQ(site->extendsUp, c.extendsUp);
        EXPECT_EQ(site->fivePrime, c.fivePrime);
        EXPECT_EQ(site->threePrime, c.threePrime);
        EXPECT_EQ(site->mismatches, 0);
    }
}

TEST(BindingSite, BasesOffTheSubjectCountAsMismatches) {
    const std::string subject = madeUpSubject();
    // The primer's 3' end would lie two bases past the subject's end.
    const std::string primer = subject.substr(582, 18) + "AC";
    const QueryAlignment alignment = alignmentOf(primer, subject + "AC", 1, 18, 583, false);
    const auto site = bindingSiteOf(alignment, {primer, true}, basesOf(subject), {});
    EXPECT_FALSE(site.has_value()) << "two unknown bases at the 3' end bind";
}

} // namespace
