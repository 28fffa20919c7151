// The window's bases as Primer3 reads them: IUPAC ambiguity codes (a SNP is often written as one) become
// N, which Primer3 takes as an unknown base and never puts a primer's 3' end on.
#pragma once

#include <string>
#include <vector>

// A base handed to Primer3 as N: its contig position (from 1) and the letter the contig holds.
struct AmbiguousBase {
    long long position = 0;
    char letter = 0;
};

// The window with each ambiguity code (R, Y, K, M, S, W, B, D, H, V) made N, or n when lower-case, and
// where they were into changed. offset is the contig position of the window's first base, minus 1. False,
// with error naming the character and its contig position, when the window holds anything but A, C, G, T,
// N and the ambiguity codes, in either case.
[[nodiscard]] bool primer3Bases(const std::string& window, long long offset, std::string& fed,
                                std::vector<AmbiguousBase>& changed, std::string& error);

// One line saying how many bases were handed to Primer3 as N and where, the first 20 by position.
std::string ambiguityNotice(const std::string& contig, const std::vector<AmbiguousBase>& changed);
