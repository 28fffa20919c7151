// A degenerate primer spelled out: every code's bases, in order, up to the most searched; a letter that is no
// base nor code and a primer of too many expansions refused, each named.
#include "core/sequence/degenerate_primer.h"

#include <gtest/gtest.h>

namespace {

TEST(DegeneratePrimer, SpellsOutEveryCodeInOrder) {
    const struct {
        const char* primer;
        std::vector<std::string> expected;
    } cases[] = {
        {"acgt", {"ACGT"}},
        {"AR", {"AA", "AG"}},
        {"YK", {"CG", "CT", "TG", "TT"}},
        {"MSW", {"ACA", "ACT", "AGA", "AGT", "CCA", "CCT", "CGA", "CGT"}},
        {"B", {"C", "G", "T"}},
        {"d", {"A", "G", "T"}},
        {"H", {"A", "C", "T"}},
        {"V", {"A", "C", "G"}},
        {"n", {"A", "C", "G", "T"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> expansions;
        std::string error;
        ASSERT_TRUE(expandDegeneratePrimer(c.primer, MOST_PRIMER_EXPANSIONS, expansions, error))
            << c.primer << ": " << error;
        EXPECT_EQ(expansions, c.expected) << c.primer;
    }
}

TEST(DegeneratePrimer, SearchesAtMostTheLimitAndNamesTheCountPastIt) {
    std::vector<std::string> expansions;
    std::string error;
    ASSERT_TRUE(expandDegeneratePrimer("ACGTNNNNACGT", 256, expansions, error)) << error;
    EXPECT_EQ(expansions.size(), 256u);
    EXPECT_EQ(expansions.front(), "ACGTAAAAACGT");
    EXPECT_EQ(expansions.back(), "ACGTTTTTACGT");

    const struct {
        std::string primer;
        const char* said;
    } refused[] = {
        {"ACGTNNNNRACGT", "it stands for 512 primers, more than the 256 searched"},
        {"ACGTNNNNNACGT", "it stands for 1024 primers, more than the 256 searched"},
        // Past any count a primer could mean, without overflowing.
        {std::string(40, 'N'),
         "it stands for at least 4611686018427387904 primers, more than the 256 searched"},
        {"ACGUACGT", "'U' at position 4 is neither a base nor an IUPAC code"},
        {"ACG-ACGT", "'-' at position 4 is neither a base nor an IUPAC code"},
    };
    for (const auto& c : refused) {
        expansions.assign(1, "kept");
        error.clear();
        EXPECT_FALSE(expandDegeneratePrimer(c.primer, 256, expansions, error)) << c.primer;
        EXPECT_EQ(error, c.said) << c.primer;
    }
}

} // namespace
