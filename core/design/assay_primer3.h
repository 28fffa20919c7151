// What Primer3 proposes for a genotyping assay in the design's window: KASP's pairs with a primer's 3' end
// forced onto the SNP, TaqMan's pairs with a probe over it; and Primer3's Tm and GC of the allele forms.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/sequence/known_variant.h"
#include "core/sequence/primer_data.h"
#include "core/sequence/snp_alleles.h"
#include "core/tools/primer3_adaptor.h"

// The window of the design's last step as its Primer3 call saw it: the positions of its pairs are this
// window's.
struct DesignWindow {
    std::string bases;                     // as the contig holds them
    std::string fed;                       // as Primer3 read them (ambiguity codes as N)
    int offset = 0;                        // the contig position of the window's first base is offset + 1
    int snpInWindow = 0;                   // counted from 1
    std::vector<ExcludedStretch> excluded; // kept out of primers: the known variants and the repeats
    std::vector<ExcludedStretch> variants; // the known variants alone
    std::vector<KnownVariant> keptOut;
};

// One pair Primer3 proposed for an assay, its penalty and, for TaqMan, its probe.
struct AssayCandidate {
    Primer_data left;
    Primer_data right;
    std::optional<Primer_data> probe;
    double penalty = 0.0;
};

// The Primer3 settings of an assay's call: every line of constraints but those the assay sets itself (under
// their version-1 names too), then the assay's lines.
void writeAssayConstraints(std::istream& constraints, const std::vector<std::string>& assayLines,
                           std::ostream& out);

// PRIMER_OPT_TM of the settings; nothing when they do not say.
std::optional<double> primer3OptimalTm(std::istream& constraints);

// An assay's Primer3 settings, as strict as the chemistry asks, or, where the SNP's neighbourhood allows no
// assay by those, eased so that the bases there can reach the Tm (said as eased).
struct AssaySettings {
    std::vector<std::string> lines;
    std::string eased; // what was eased, in words; empty for the strict settings
};

// KASP's settings: products of at most 120 bases (50-100 first), every primer's Tm 60-65 °C and a pair's
// within 3 °C, primers of 15-30 bases. Eased: Tm 57-65 °C and primers of up to 36 bases.
AssaySettings kaspSettings(bool eased);
// TaqMan's settings: products of 60-150 bases and a probe of 13-30 bases whose Tm lies 6-10 °C above
// primerTm, not beginning with G, that covers the SNP with at least 3 bases on either side. Eased: the
// probe's Tm 3-10 °C above, and probes of up to 36 bases.
AssaySettings taqmanSettings(double primerTm, bool eased);

// The sequence's tags of a KASP call: the allele primer's 3' end on the SNP, as a left or a right primer.
std::vector<std::string> kaspSequenceTags(int snpInWindow, bool alleleOnLeft);
// The sequence's tags of a TaqMan call: the pair encloses the SNP and the probe covers it.
std::vector<std::string> taqmanSequenceTags(int snpInWindow);

// Has Primer3 design an assay's pairs in the window, whose SNP holds allele (so that an ambiguity code
// there does not stop a primer's 3' end on it): the settings file assayLines make of the user's, the
// sequence file and Primer3's input and output in the Primer3 folder under the given names. Stretches
// that hold the SNP are not kept out, since every assay's oligo must cover it.
std::vector<AssayCandidate> assayCandidates(const Primer3Call& primer3, const DesignWindow& window,
                                            char allele, const std::vector<std::string>& assayLines,
                                            const std::vector<std::string>& sequenceTags,
                                            const std::vector<ExcludedStretch>& excluded);

// An oligo whose Tm and GC Primer3 is to tell, 5' to 3': a primer (of either side: its own bases decide) or
// a probe (with the probe's settings).
enum class OligoKind { primer, probe };
struct OligoToCheck {
    std::string sequence;
    OligoKind kind = OligoKind::primer;
};
struct OligoFigures {
    double tm = 0.0;
    double gcPercent = 0.0;
};

// Primer3's Tm and GC of each oligo, by one call with the user's settings (check_primers, picked anyway).
std::vector<OligoFigures> checkOligos(const Primer3Call& primer3, const std::vector<OligoToCheck>& oligos);
