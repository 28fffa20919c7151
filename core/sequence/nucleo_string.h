// Nucleotide and peptide texts: primer sequences travel as NucleoString.
#pragma once

#include <string>

class PeptideString {
public:
    PeptideString() = default;
    ~PeptideString() = default;
    void Output() const;

    std::string text;
    int length = 0;
};

class NucleoString {
public:
    NucleoString() = default;
    // Upper-cases the text.
    NucleoString(const std::string& text);
    NucleoString& operator=(const std::string& text);

    std::string toString() const { return text; }
    int length() const { return storedLength; }
    // A<->T, C<->G, case-insensitive; any other character is dropped.
    NucleoString getComplement() const;
    // The reverse complement.
    NucleoString getPalindrome() const;
    NucleoString reverse_DNA() const;
    NucleoString toDNA() const;
    NucleoString toRNA() const;
    void summary(int& g, int& a, int& t, int& c) const;
    // Reads the text as RNA codons; stop codons give "/".
    PeptideString translate() const;
    NucleoString ORF() const;
    void Output() const;

private:
    std::string text;
    int storedLength = 0;
};
