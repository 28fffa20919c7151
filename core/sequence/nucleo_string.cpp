// Nucleotide text operations: complements, DNA/RNA conversion, base counts, translation, reading frames.
#include "core/sequence/nucleo_string.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "core/text/progress_hook.h"

namespace {

// Watson-Crick partner of a base, either case; 0 for anything that is not A, C, G or T.
char complementOf(char base) {
    switch (base) {
    case 'A':
    case 'a':
        return 'T';
    case 'T':
    case 't':
        return 'A';
    case 'C':
    case 'c':
        return 'G';
    case 'G':
    case 'g':
        return 'C';
    default:
        return 0;
    }
}

template <class Iterator> std::string complementOf(Iterator first, Iterator last) {
    std::string result;
    for (; first != last; ++first)
        if (char partner = complementOf(*first))
            result += partner;
    return result;
}

std::string replaced(std::string text, char upper, char lower, char by) {
    std::replace_if(
        text.begin(), text.end(), [&](char c) { return c == upper || c == lower; }, by);
    return text;
}

// Index of an RNA base in the order U, C, A, G of the standard code table; -1 for anything else.
int rnaBaseIndex(char base) {
    switch (base) {
    case 'U':
        return 0;
    case 'C':
        return 1;
    case 'A':
        return 2;
    case 'G':
        return 3;
    default:
        return -1;
    }
}

// The standard genetic code, first base slowest, each base in the order U, C, A, G; "/" marks a stop.
const char GENETIC_CODE[] = "FFLLSSSSYY//CC/WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG";

bool isStopCodon(const std::string& text, std::string::size_type at) {
    const std::string codon = text.substr(at, 3);
    return codon == "UAA" || codon == "UAG" || codon == "UGA";
}

} // namespace

void PeptideString::Output() const {
    runEcho() << text << std::endl;
}

NucleoString::NucleoString(const std::string& source) {
    *this = source;
}

NucleoString& NucleoString::operator=(const std::string& source) {
    text = source;
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    storedLength = static_cast<int>(text.size());
    return *this;
}

// Results are built from texts that are already upper case, so the upper-casing constructor keeps them.
NucleoString NucleoString::getComplement() const {
    return complementOf(text.begin(), text.end());
}

NucleoString NucleoString::getPalindrome() const {
    return complementOf(text.rbegin(), text.rend());
}

NucleoString NucleoString::reverse_DNA() const {
    return std::string(text.rbegin(), text.rend());
}

NucleoString NucleoString::toDNA() const {
    return replaced(text, 'U', 'u', 'T');
}

NucleoString NucleoString::toRNA() const {
    return replaced(text, 'T', 't', 'U');
}

void NucleoString::summary(int& g, int& a, int& t, int& c) const {
    const auto count = [this](char upper) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(upper)));
        return static_cast<int>(
            std::count_if(text.begin(), text.end(), [&](char x) { return x == upper || x == lower; }));
    };
    g = count('G');
    a = count('A');
    t = count('T');
    c = count('C');
}

PeptideString NucleoString::translate() const {
    PeptideString peptide;
    for (std::string::size_type i = 0; i + 3 <= text.size(); i += 3) {
        const int first = rnaBaseIndex(text[i]), second = rnaBaseIndex(text[i + 1]),
                  third = rnaBaseIndex(text[i + 2]);
        if (first < 0 || second < 0 || third < 0)
            continue;
        peptide.text += GENETIC_CODE[first * 16 + second * 4 + third];
    }
    peptide.length = static_cast<int>(peptide.text.size());
    return peptide;
}

// From the last AUG to the last in-frame stop codon after it, stop included. When no stop follows the
// last AUG the frame is open and runs to the end of the text; without any AUG the first codon is returned.
NucleoString NucleoString::ORF() const {
    const auto size = static_cast<std::string::size_type>(storedLength);
    std::string::size_type start = 0, end = 0;
    bool open = false;
    for (std::string::size_type i = 0; i < size; ++i) {
        if (text.compare(i, 3, "AUG") != 0)
            continue;
        start = i;
        open = true;
        for (std::string::size_type j = start + 3; j < size; j += 3)
            if (isStopCodon(text, j)) {
                end = j;
                open = false;
            }
    }
    return open ? text.substr(start) : text.substr(start, end - start + 3);
}

void NucleoString::Output() const {
    runEcho() << text << std::endl;
}
