// Known variants a design keeps its primers clear of: read for the window, handed to Primer3 as excluded
// stretches, counted under each primer and named when no pair is left.
#pragma once

#include <string>
#include <vector>

#include "core/sequence/known_variant.h"
#include "core/sequence/primer_data.h"
#include "core/tools/primer3_adaptor.h"

// The least AF of a known variant kept out of primers when CORE_VARIANTS MIN AF is missing.
constexpr double DEFAULT_MIN_ALLELE_FREQUENCY = 0.01;

// Known variants no primer may cover: the VCF file (empty for none) and the least AF that counts.
struct KnownVariantFilter {
    std::string file;
    double minAlleleFrequency = DEFAULT_MIN_ALLELE_FREQUENCY;
};

// The variants no primer may cover: every one but the SNP itself (a variant at its position) whose AF is at
// least minAlleleFrequency, or that has no AF.
std::vector<KnownVariant> variantsToKeepOut(const std::vector<KnownVariant>& found, long long snpPosition,
                                            double minAlleleFrequency);
// The reference bases each variant touches as window positions (1 = the window's first base, contig
// position windowOffset + 1), cut to the window's length.
std::vector<ExcludedStretch> excludedStretchesOf(const std::vector<KnownVariant>& variants,
                                                 long long windowOffset, int windowLength);
// How many of the variants a primer covers: a left primer from its position on, a right primer up to it
// (window positions).
int variantsCovered(const Primer_data& primer, bool isRight, const std::vector<KnownVariant>& variants,
                    long long windowOffset);
// With no pair left, a note that names the variants kept out of primers; nothing otherwise.
std::vector<std::string> keptOutVariantNotes(const std::vector<KnownVariant>& keptOut, int pairsFound);

// The variants of filter's VCF (CORE_VARIANTS VCF) but the SNP at snpPosition that the window's primers must
// keep clear of: window
// holds contig positions windowOffset + 1 on of the contig record contigName. Says in notices which of the
// file's chromosome names it read, how many variants it keeps out and which give a REF that is not the
// window's. Throws RunFailure naming the file when it cannot be read or looks like another assembly's.
std::vector<KnownVariant> knownVariantsOfWindow(const KnownVariantFilter& filter, int snpPosition,
                                                const std::string& contigName, long long windowOffset,
                                                const std::string& window);
