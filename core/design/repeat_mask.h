// Repeats steer Primer3: the stretches of the window whose short pieces lie at many places in the database
// are kept out of primers, so the candidates come from the unique flanks around a repeat.
#pragma once

#include <string>
#include <vector>

#include "core/tools/primer3_adaptor.h"

// The length of the pieces counted: long enough that a random one lies at no more than a few places in a
// human-size genome, short enough to catch repeats whose copies differ here and there.
inline constexpr int REPEAT_KMER = 16;

// Whether the window's repeats are kept out of primers, and the places in the database past which a short
// stretch is a repeat.
struct RepeatMasking {
    bool on = false;
    int sites = 20;
    int buildJobs = 0; // chunks of the site index built at once when it is built, as the search's
};

// The stretches covered by the k-mers counted more often than threshold (counts[i] for the k-mer at window
// position i), joined where they touch, with the target (start, length) left out: no primer lies there
// anyway.
std::vector<ExcludedStretch> repeatStretches(const std::vector<long>& counts, int k, long threshold,
                                             int targetStart, int targetLength);

// The widest window a run's design steps may ask for, and the counts of its k-mers once a step needed them:
// each step's window lies inside it, so the database is searched for the repeats of all of them at once.
struct WidestWindow {
    std::string bases;
    long long offset = 0; // of its first base in the record, as a window's
    bool counted = false;
    std::vector<long> counts;
};

// The repeat stretches of window (a design step's window, position 0 its first base, at offset in the record)
// from database's site index, said in the run's notes when there are any. The counts come from widest
// when the window lies inside it. Throws RunFailure naming the file when the index cannot be built or read.
std::vector<ExcludedStretch> windowRepeats(const std::string& database, const RepeatMasking& masking,
                                           const std::string& window, long long offset, int targetStart,
                                           int targetLength, WidestWindow& widest);
