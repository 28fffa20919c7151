// The two alleles of a SNP: as the user writes them ("C/T"), or as an ambiguity code in the contig gives
// them (Y is C/T).
#pragma once

#include <optional>
#include <string>

struct SnpAlleles {
    char first = 0; // upper-case A, C, G or T; 0 when unknown
    char second = 0;
    bool known() const { return first != 0 && second != 0; }
    // "C/T"; "" when unknown.
    std::string text() const;
    char operator[](int index) const { return index == 0 ? first : second; }
};

// Two different bases A, C, G, T (either case) with "/" between them; nothing for any other text.
std::optional<SnpAlleles> parseAlleles(const std::string& text);

// The two bases an ambiguity code of two stands for, in alphabetical order (R: A/G, Y: C/T, K: G/T, M: A/C,
// S: C/G, W: A/T); nothing for any other letter.
std::optional<SnpAlleles> allelesOfAmbiguityCode(char code);

// The SNP's alleles from the setting's text (given, empty when unset) and the contig's base at the SNP: the
// text's, whose first must be the contig's base; without a text, those of an ambiguity code there; unknown
// (and true) when there is neither. False with error saying what is wrong with the text.
[[nodiscard]] bool resolveAlleles(const std::string& given, char contigBase, SnpAlleles& alleles,
                                  std::string& error);
