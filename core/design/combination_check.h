// Has Primer3 check every combination of a left primer with a right primer against its own pair rules
// (product size range, Tm difference, pair complementarity), as the run's Primer3 settings set them.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/sequence/primer_data.h"
#include "core/tools/primer3_adaptor.h"

// A left and a right primer's sequences, 5' to 3', as Primer3 gave them.
using PrimerSequences = std::pair<std::string, std::string>;

// The distinct combinations of the set's left and right primers that are not one of Primer3's own pairs
// (those it chose under the same rules).
std::vector<PairPlace> combinationsToCheck(const primerSet& set);

// Why Primer3 cannot check a combination (its sequences and place) in the window, in a few words; "" when it
// can. Primer3 places each primer where it finds it in the window: one found more than once might be checked
// at another place, and a right primer found before the left one stops primer3_core.
std::string uncheckableCombination(const std::string& window, const PrimerSequences& pair,
                                   const PairPlace& place);

// Primer3's input: the constraint lines and PRIMER_EXPLAIN_FLAG=1 (the answer's counts say which rule a
// pair breaks), then one check_primers record a pair, each with the window and the TARGET the design had.
void writeCombinationCheckInput(std::istream& constraints, const std::string& sequenceLine,
                                const std::string& targetLine, const std::vector<PrimerSequences>& pairs,
                                std::ostream& input);

// With the check on (CORE_PCR_CHECK COMBINATIONS), runs Primer3 once on every combination to check, with the
// design's sequence file (window) and TARGET around snpInWindow (a window position), and keeps in the set the
// rule each failing one breaks (the uncheckable ones are not asked and say why instead) and each one's
// product Tm. Throws RunFailure
// naming the check when a file cannot be used or Primer3 fails, reports PRIMER_ERROR or answers what cannot
// be read.
void checkCombinations(const Primer3Call& primer3, int margin, const std::string& sequencePath,
                       int snpInWindow, primerSet& set);
