// The allele forms of primers and probes over a SNP.
#include "core/sequence/allele_oligos.h"

namespace {

// none means that the two bases pair; the other three grade a mismatch by how much it hinders
// extension.
enum class MismatchStrength { strong, medium, weak, none };

// How strongly a primer's base standing opposite a template base keeps the polymerase from extending.
MismatchStrength strengthOf(char primerBase, char templateBase) {
    if (complementBase(primerBase) == templateBase)
        return MismatchStrength::none;
    // A base opposite its own kind: A/A, C/C, G/G or T/T.
    if (primerBase == templateBase)
        return MismatchStrength::medium;
    // Which of the two bases is the primer's makes no difference.
    const auto either = [&](char a, char b) {
        return (primerBase == a && templateBase == b) || (primerBase == b && templateBase == a);
    };
    if (either('G', 'A') || either('C', 'T'))
        return MismatchStrength::strong;
    // What remains of the four bases is A/C and G/T.
    return MismatchStrength::weak;
}

// The primer base that stands opposite templateBase with the given strength.
char baseOpposite(char templateBase, MismatchStrength strength) {
    // For a template A, C, G or T each strength fits exactly one base, so the order tried does not
    // matter. Opposite T, A pairs, C is strong, G is weak and T is medium.
    for (char base : {'A', 'C', 'G', 'T'})
        if (strengthOf(base, templateBase) == strength)
            return base;
    // Reached only for a template base outside the four, such as N.
    return templateBase;
}

} // namespace

char complementBase(char base) {
    switch (base) {
    case 'A':
        return 'T';
    case 'T':
        return 'A';
    case 'C':
        return 'G';
    case 'G':
        return 'C';
    default:
        return 'N';
    }
}

char deliberateMismatchBase(char snpPrimerBase, char otherTemplateBase, char primerBase) {
    const MismatchStrength snp = strengthOf(snpPrimerBase, otherTemplateBase);
    // The added mismatch balances the SNP's own: strong with weak, weak with strong, medium with
    // medium. For C/T on a left primer, C stands opposite A, which is weak, so a strong one is
    // wanted; a primer G, whose template is C, becomes T.
    const MismatchStrength wanted = snp == MismatchStrength::strong ? MismatchStrength::weak
                                    : snp == MismatchStrength::weak ? MismatchStrength::strong
                                                                    : MismatchStrength::medium;
    return baseOpposite(complementBase(primerBase), wanted);
}

AlleleForms allelePrimerForms(const std::string& primer, bool right, const SnpAlleles& alleles,
                              bool deliberateMismatch) {
    AlleleForms forms{primer, primer};
    // back() below is undefined on an empty string.
    if (primer.empty())
        return forms;
    // A right primer is written along the minus strand, so C/T ends its forms in G and A.
    const char first = right ? complementBase(alleles.first) : alleles.first;
    const char second = right ? complementBase(alleles.second) : alleles.second;
    forms.first.back() = first;
    forms.second.back() = second;
    if (deliberateMismatch && primer.size() >= 4) {
        // The third base from the 3' end: index 17 of a 20-base primer.
        const std::size_t third = primer.size() - 3;
        // The other allele's template base opposite the first form's 3' end is the second's partner.
        const char mismatch = deliberateMismatchBase(first, complementBase(second), primer[third]);
        // One base serves both forms, because the two alleles' mismatches have the same strength
        // whichever form is taken.
        forms.first[third] = mismatch;
        forms.second[third] = mismatch;
        forms.deliberateMismatches = 1;
    }
    return forms;
}

AlleleForms alleleProbeForms(const std::string& probe, std::size_t snpIndex, bool plusStrand,
                             const SnpAlleles& alleles) {
    AlleleForms forms{probe, probe};
    // An index past the probe's end leaves both forms equal to the probe.
    if (snpIndex >= probe.size())
        return forms;
    forms.first[snpIndex] = plusStrand ? alleles.first : complementBase(alleles.first);
    forms.second[snpIndex] = plusStrand ? alleles.second : complementBase(alleles.second);
    return forms;
}
