// The two allele forms of an oligo over a SNP: an allele-specific primer whose 3' end lies on the SNP, and a
// probe that covers it; and KASP's deliberate mismatch near the 3' end.
#pragma once

#include <string>

#include "core/sequence/snp_alleles.h"

// A, C, G and T's partners; anything else N.
char complementBase(char base);

// The base that makes the deliberate mismatch at the third base from an allele primer's 3' end, whose base
// there is primerBase: the usual rule gives a strong SNP mismatch a weak deliberate one, a weak a strong and
// a medium a medium. At the 3' end the primer's base snpPrimerBase meets the other allele's base
// otherTemplateBase (the template strand's base opposite it). Strong: G:A and C:T; weak: C:A and G:T;
// medium: a base opposite itself.
char deliberateMismatchBase(char snpPrimerBase, char otherTemplateBase, char primerBase);

// The two forms of an oligo (5' to 3'), one for each allele.
struct AlleleForms {
    std::string first;
    std::string second;
    int deliberateMismatches = 0;
};

// An allele primer's forms: primer is Primer3's, its 3' base on the SNP; a right primer (on the minus strand)
// carries each allele's complement there. With deliberateMismatch, both forms get the mismatch at the third
// base from the 3' end (primers of at least 4 bases).
AlleleForms allelePrimerForms(const std::string& primer, bool right, const SnpAlleles& alleles,
                              bool deliberateMismatch);

// A probe's forms: snpIndex is where the SNP lies in the probe counted from its 5' end (from 0); a probe on
// the minus strand carries each allele's complement there.
AlleleForms alleleProbeForms(const std::string& probe, std::size_t snpIndex, bool plusStrand,
                             const SnpAlleles& alleles);
