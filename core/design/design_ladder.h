// The steps of a widening design put together: whether a step has a specific pair, and the primers of every
// step pooled in the widest window.
#pragma once

#include <vector>

#include "core/sequence/primer_data.h"

// How a step fared: some left/right combination of its pairs amplifies only what it was designed for and
// meets Primer3's pair rules; or none does, by the products known; or no pair's products are known (the
// BLAST command left no alignments, or there is no pair), so a wider step could tell no better.
enum class StepVerdict { specific, unspecific, unknown };

StepVerdict judgeStep(const primerSet& set, long maxProductSize);

// A step's primers (window positions), and the contig position where its window began.
struct StepPrimers {
    primerSet set;
    int windowOffset = 0;
};

// Appends every step's pairs to set, their window positions (and those of the combinations that break a
// pair rule) taken to the window beginning at windowOffset, and links each of Primer3's pairs again.
void poolSteps(std::vector<StepPrimers>& steps, int windowOffset, primerSet& set);
