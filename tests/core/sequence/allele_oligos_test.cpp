// Tests of a SNP's alleles as written or as an ambiguity code gives them, and of the allele forms of primers
// and probes, KASP's deliberate mismatch among them.
#include "core/sequence/allele_oligos.h"

#include <gtest/gtest.h>

#include "core/sequence/snp_alleles.h"

namespace {

TEST(SnpAlleles, OnlyTwoDifferentBasesWithASlashRead) {
    const struct {
        const char* text;
        const char* read; // "" when refused
    } cases[] = {{"C/T", "C/T"}, {"g/a", "G/A"}, {"C/C", ""}, {"C/N", ""},
                 {"CT", ""},     {"C/TT", ""},   {"", ""}};
    for (const auto& c : cases) {
        const std::optional<SnpAlleles> alleles = parseAlleles(c.text);
        EXPECT_EQ(alleles ? alleles->text() : "", c.read) << c.text;
    }
}

TEST(SnpAlleles, TheSettingMustStartWithTheContigsBaseAndAnAmbiguityCodeStandsInForIt) {
    SnpAlleles alleles;
    std::string error;
    ASSERT_TRUE(resolveAlleles("C/T", 'c', alleles, error)) << error;
    EXPECT_EQ(alleles.text(), "C/T");
    EXPECT_FALSE(resolveAlleles("T/C", 'C', alleles, error));
    EXPECT_NE(error.find("is T, but the contig's base at the SNP is C"), std::string::npos) << error;
    EXPECT_FALSE(resolveAlleles("T/X", 'T', alleles, error));
    EXPECT_NE(error.find("'T/X'"), std::string::npos) << error;
    ASSERT_TRUE(resolveAlleles("", 'Y', alleles, error));
    EXPECT_EQ(alleles.text(), "C/T");
    ASSERT_TRUE(resolveAlleles("", 'r', alleles, error));
    EXPECT_EQ(alleles.text(), "A/G");
    // Neither: unknown, which only an assay of alleles refuses.
    ASSERT_TRUE(resolveAlleles("", 'G', alleles, error));
    EXPECT_FALSE(alleles.known());
    // An ambiguity code of three bases gives no two alleles.
    ASSERT_TRUE(resolveAlleles("", 'B', alleles, error));
    EXPECT_FALSE(alleles.known());
}

// The usual rule by the strength of the SNP's mismatch at the 3' end: strong (G:A, C:T) gets a weak
// deliberate one (C:A, G:T), weak a strong, medium (a base opposite itself) a medium.
TEST(DeliberateMismatch, TheThirdBaseFromTheEndMismatchesByTheStrengthOfTheSnpsMismatch) {
    const struct {
        char snpPrimer, otherTemplate, primerBase, expected;
    } cases[] = {
        {'G', 'A', 'A', 'G'}, // strong G:A; the template's T opposite A gets a weak G:T
        {'C', 'T', 'C', 'T'}, // strong C:T; template G gets weak G:T, primer T
        {'C', 'A', 'G', 'T'}, // weak C:A; template C gets strong C:T, primer T
        {'G', 'T', 'A', 'C'}, // weak G:T; template T gets strong C:T, primer C
        {'A', 'A', 'C', 'G'}, // medium A:A; template G gets G opposite itself
        {'T', 'T', 'T', 'A'}, // medium T:T; template A gets A
    };
    for (const auto& c : cases)
        EXPECT_EQ(deliberateMismatchBase(c.snpPrimer, c.otherTemplate, c.primerBase), c.expected)
            << c.snpPrimer << ":" << c.otherTemplate << " at " << c.primerBase;
}

TEST(AlleleForms, AnAllelePrimerCarriesEachAlleleOrItsComplementAtItsThreePrimeEnd) {
    const SnpAlleles alleles{'C', 'T'};
    const AlleleForms left = allelePrimerForms("AAAAGGGC", false, alleles, false);
    EXPECT_EQ(left.first, "AAAAGGGC");
    EXPECT_EQ(left.second, "AAAAGGGT");
    EXPECT_EQ(left.deliberateMismatches, 0);
    const AlleleForms right = allelePrimerForms("AAAAGGGG", true, alleles, false);
    EXPECT_EQ(right.first, "AAAAGGGG");
    EXPECT_EQ(right.second, "AAAAGGGA");
    // C/T on a left primer: C meets the other allele's template A, a weak mismatch, so the third base G
    // (template C) becomes T, a strong C:T, on both forms.
    const AlleleForms mismatched = allelePrimerForms("AAAAGGGC", false, alleles, true);
    EXPECT_EQ(mismatched.first, "AAAAGTGC");
    EXPECT_EQ(mismatched.second, "AAAAGTGT");
    EXPECT_EQ(mismatched.deliberateMismatches, 1);
}

TEST(AlleleForms, AProbeCarriesEachAlleleWhereTheSnpLiesOnItsStrand) {
    const SnpAlleles alleles{'A', 'G'};
    const AlleleForms plus = alleleProbeForms("CCCACCC", 3, true, alleles);
    EXPECT_EQ(plus.first, "CCCACCC");
    EXPECT_EQ(plus.second, "CCCGCCC");
    const AlleleForms minus = alleleProbeForms("CCCTCCC", 3, false, alleles);
    EXPECT_EQ(minus.first, "CCCTCCC");
    EXPECT_EQ(minus.second, "CCCCCCC");
}

} // namespace
