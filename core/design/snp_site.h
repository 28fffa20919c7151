// Where the SNP lies in the window cut around it: in a run of N's, or near an end of the contig.
#pragma once

#include <string>
#include <vector>

struct SnpWindow {
    std::string window;  // the window's bases as the contig holds them
    int offset = 0;      // contig position of the window's first base, minus 1
    int snpPosition = 0; // contig position, counted from 1
    int margin = 0;      // bases that every pair encloses on each side of the SNP
    int halfWindow = 0;  // bases asked for on each side; the window holds fewer only at a contig end

    int basesBefore() const { return snpPosition - 1; }
    // Bases of the contig after the SNP, or -1 when the contig goes on past the window.
    int basesAfter() const;
};

// The contig ends that leave fewer bases beside the SNP than every pair must enclose: no pair can fit.
std::vector<std::string> unreachableTargetNotes(const SnpWindow& site);
// Why a side may lack primers: the SNP's base is N, or a contig end is near on a side without primers.
std::vector<std::string> snpSiteNotes(const SnpWindow& site, bool noLeftPrimer, bool noRightPrimer);
