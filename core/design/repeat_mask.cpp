// Finding a window's repeats in the site index.
#include "core/design/repeat_mask.h"

#include <algorithm>

#include "core/design/indexed_binding.h"
#include "core/genome/kmer_counts.h"
#include "core/text/progress_hook.h"
#include "core/tools/run_failure.h"

namespace {

// Finds the parts of a design window that are repeated in the database, so that primers can be
// kept out of them. Counts of 16-base pieces from the site index become a mark on each base, and
// runs of marked bases outside the target become stretches. The counts of the widest window are
// fetched once, kept in the caller's WidestWindow and sliced for each window inside it.
int coveredBases(const std::vector<ExcludedStretch>& stretches) {
    int bases = 0;
    for (const ExcludedStretch& stretch : stretches)
        bases += stretch.length;
    return bases;
}

// Each call opens the index again and counts every piece of bases, which is why windowRepeats
// keeps the result for the widest window.
std::vector<long> kmerCounts(const std::string& database, const RepeatMasking& masking,
                             const std::string& bases) {
    SiteIndexStore index;
    openSiteIndex(database, masking.buildJobs, index);
    std::vector<long> counts;
    std::string error;
    if (!countKmers(index, bases, REPEAT_KMER, masking.sites, counts, error))
        throw RunFailure("the search for the window's repeats failed: " + error);
    return counts;
}

} // namespace

std::vector<ExcludedStretch> repeatStretches(const std::vector<long>& counts, int k, long threshold,
                                             int targetStart, int targetLength) {
    // n pieces of k bases cover n + k - 1 bases: 5 counts with k = 16 span 20. Without counts the
    // size must be 0, not k - 1.
    std::vector<bool> repeat(counts.empty() ? 0 : counts.size() + static_cast<std::size_t>(k) - 1, false);
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] > threshold)
            std::fill_n(repeat.begin() + static_cast<long>(i), k, true);
    const int targetEnd = targetStart + targetLength;
    std::vector<ExcludedStretch> stretches;
    for (int base = 0; base < static_cast<int>(repeat.size()); ++base) {
        if (!repeat[static_cast<std::size_t>(base)] || (base >= targetStart && base < targetEnd))
            continue;
        // Bases 10 to 29 repeated around a target at 18 of length 5 give {10, 8} and {23, 7}: the
        // first stretch ends at 18, so base 23 opens a new one.
        if (!stretches.empty() && stretches.back().start + stretches.back().length == base)
            ++stretches.back().length;
        else
            stretches.push_back({base, 1});
    }
    return stretches;
}

std::vector<ExcludedStretch> windowRepeats(const std::string& database, const RepeatMasking& masking,
                                           const std::string& window, long long offset, int targetStart,
                                           int targetLength, WidestWindow& widest) {
    // The window's start within the widest one: offsets 1500 and 1000 give 500. It is negative
    // when the window starts earlier.
    const long long from = offset - widest.offset;
    const bool inside = from >= 0 && from + static_cast<long long>(window.size()) <=
                                         static_cast<long long>(widest.bases.size());
    std::vector<long> counts;
    // Position alone is not enough, the bases must match too. inside is tested first because a
    // negative from would make compare throw.
    if (inside && widest.bases.compare(static_cast<std::size_t>(from), window.size(), window) == 0) {
        if (!widest.counted)
            widest.counts = kmerCounts(database, masking, widest.bases);
        widest.counted = true;
        // A window of 100 bases at 500 takes the 85 counts from 500 to 584. One shorter than 16
        // bases holds no piece, so its counts stay empty.
        if (window.size() >= static_cast<std::size_t>(REPEAT_KMER))
            counts.assign(widest.counts.begin() + from, widest.counts.begin() + from +
                                                            static_cast<long long>(window.size()) -
                                                            REPEAT_KMER + 1);
    } else {
        counts = kmerCounts(database, masking, window);
    }
    std::vector<ExcludedStretch> stretches =
        repeatStretches(counts, REPEAT_KMER, masking.sites, targetStart, targetLength);
    // The number reported leaves out repeated bases within the target, since the stretches do not
    // cover them.
    if (!stretches.empty())
        pipelineNotice(
            std::to_string(coveredBases(stretches)) + " of the window's " + std::to_string(window.size()) +
            " bases lie in repeats (" + std::to_string(REPEAT_KMER) + " bases found at more than " +
            std::to_string(masking.sites) + " places in the database) and are kept out of primers");
    return stretches;
}
