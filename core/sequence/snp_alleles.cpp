// The alleles of a SNP, read and checked against the contig.
#include "core/sequence/snp_alleles.h"

#include <cctype>
#include <string>

namespace {

// Turns the setting's text or the contig's base into a pair of upper-case bases. resolveAlleles
// picks the source: a text goes through parseAlleles and must then agree with the contig, while an
// empty one leaves the answer to allelesOfAmbiguityCode. Both fold case first, so their
// comparisons need only capitals.
bool isBase(char letter) {
    return letter == 'A' || letter == 'C' || letter == 'G' || letter == 'T';
}

char upper(char letter) {
    // toupper is undefined for negative values other than EOF, which a char above 127 can become
    // without the cast.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

} // namespace

std::string SnpAlleles::text() const {
    return known() ? std::string{first, '/', second} : std::string();
}

std::optional<SnpAlleles> parseAlleles(const std::string& text) {
    if (text.size() != 3 || text[1] != '/')
        return std::nullopt;
    const SnpAlleles alleles{upper(text[0]), upper(text[2])};
    // Tested after folding, so "c/t" gives C and T, while "C/c" fails as one base twice.
    if (!isBase(alleles.first) || !isBase(alleles.second) || alleles.first == alleles.second)
        return std::nullopt;
    return alleles;
}

std::optional<SnpAlleles> allelesOfAmbiguityCode(char code) {
    switch (upper(code)) {
    case 'R':
        return SnpAlleles{'A', 'G'};
    case 'Y':
        return SnpAlleles{'C', 'T'};
    case 'K':
        return SnpAlleles{'G', 'T'};
    case 'M':
        return SnpAlleles{'A', 'C'};
    case 'S':
        return SnpAlleles{'C', 'G'};
    case 'W':
        return SnpAlleles{'A', 'T'};
    default:
        return std::nullopt;
    }
}

bool resolveAlleles(const std::string& given, char contigBase, SnpAlleles& alleles, std::string& error) {
    if (given.empty()) {
        // A plain base such as A is no ambiguity code: the alleles become unknown, replacing any
        // earlier value.
        alleles = allelesOfAmbiguityCode(contigBase).value_or(SnpAlleles());
        return true;
    }
    const std::optional<SnpAlleles> read = parseAlleles(given);
    if (!read) {
        error = "alleles '" + given + "' are not two different bases written as C/T";
        return false;
    }
    // Order counts: with contig base C, "C/T" passes and "T/C" fails.
    if (read->first != upper(contigBase)) {
        error = std::string("the first allele of '") + given + "' is " + read->first +
                ", but the contig's base at the SNP is " + std::string(1, contigBase);
        return false;
    }
    alleles = *read;
    return true;
}
