// Known variants whose REF is not the genome's base where the VCF places them: a VCF of another assembly
// would keep the wrong stretches out of primers without a word.
#pragma once

#include <string>
#include <vector>

#include "core/sequence/known_variant.h"

// A variant whose REF differs from the window's bases, with the bases each gives where the window holds it.
struct ReferenceMismatch {
    const KnownVariant* variant = nullptr;
    std::string reference; // the REF's bases inside the window
    std::string genome;    // the window's bases there
};

// The variants whose REF differs from window (contig positions windowOffset + 1 on) in a base both give as
// A, C, G or T, case aside; the part of a REF outside the window is not compared.
std::vector<ReferenceMismatch> referenceMismatches(const std::vector<KnownVariant>& variants,
                                                   const std::string& window, long long windowOffset);

// Says the variants of file whose REF is not the genome's in a warning (the first few and a count); when most
// of them are (at least three), throws RunFailure: the file is then of another assembly.
void checkVariantReferences(const std::vector<KnownVariant>& variants, const std::string& window,
                            long long windowOffset, const std::string& file);
