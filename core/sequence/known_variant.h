// A known variant of a population (from a VCF file), and how a contig's name is found among a VCF's names.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct KnownVariant {
    std::string chromosome;
    long long position = 0;        // of its first reference base, counted from 1
    long long referenceLength = 1; // reference bases it touches (an insertion touches its one anchor base)
    std::string id;                // "." when the file gives none
    std::string reference;
    std::string alternatives;              // separated by ","
    std::optional<double> alleleFrequency; // the largest of its INFO AF values; none without AF
    long long lastPosition() const { return position + referenceLength - 1; }
};

// The other usual name of a chromosome: "chr20" for "20", "20" for "chr20".
std::string chromosomeTwin(const std::string& name);
// The name under which a VCF holds the contig: its own, else the same with "chr" added or taken off
// ("20" and "chr20" are one chromosome); nothing when the VCF holds neither.
std::optional<std::string> vcfChromosomeFor(const std::string& contigName,
                                            const std::vector<std::string>& names);

// A variant in a user's words: "rs6054257 20:421808 A>ACCA (AF 0.08)"; the id only when it has one.
std::string variantText(const KnownVariant& variant);
