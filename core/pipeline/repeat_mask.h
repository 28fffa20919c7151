// Repeats steer Primer3: the stretches of the window whose short pieces lie at many places in the database
// are kept out of primers, so the candidates come from the unique flanks around a repeat.
#pragma once

#include <string>
#include <vector>

#include "core/pipeline/primer3_adaptor.h"
#include "core/pipeline/run_settings.h"

// The length of the pieces counted: long enough that a random one lies at no more than a few places in a
// human-size genome, short enough to catch repeats whose copies differ here and there.
inline constexpr int REPEAT_KMER = 16;

// The stretches covered by the k-mers counted more often than threshold (counts[i] for the k-mer at window
// position i), joined where they touch, with the target (start, length) left out: no primer lies there
// anyway.
std::vector<ExcludedStretch> repeatStretches(const std::vector<long>& counts, int k, long threshold,
                                             int targetStart, int targetLength);

// The repeat stretches of window (a design step's window, position 0 its first base) from the database's
// site index, said in the run's notes when there are any. Throws RunFailure naming the file when the index
// cannot be built or read.
std::vector<ExcludedStretch> windowRepeats(const RunSettings& settings, const std::string& window,
                                           int targetStart, int targetLength);
