// Known variants' REF bases against the genome's window.
#include "core/pipeline/variant_references.h"

#include <algorithm>
#include <cctype>

#include "core/config/setting_keys.h"
#include "core/pipeline/run_failure.h"
#include "core/text/progress_hook.h"

namespace {

// Mismatches named in a message; the rest are counted.
const std::size_t NAMED_MISMATCHES = 3;
// The fewest mismatches that fail a run when they are most of the window's variants: one or two could be
// errors of the file.
const std::size_t MISMATCHES_OF_ANOTHER_ASSEMBLY = 3;

// Takes capitals only, so bases go through upper first. An N or another ambiguity code is not
// plain and therefore never counts as a mismatch.
bool plainBase(char base) {
    return base == 'A' || base == 'C' || base == 'G' || base == 'T';
}

std::string upper(std::string bases) {
    // The unsigned char matters: toupper is undefined for a negative char value.
    std::transform(bases.begin(), bases.end(), bases.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return bases;
}

// The bases are the part inside the window, while the position is the variant's own, so for a REF
// that begins before the window the position lies ahead of the bases named.
std::string mismatchText(const ReferenceMismatch& mismatch) {
    return "REF " + mismatch.reference + " but the genome has " + mismatch.genome + " at " +
           mismatch.variant->chromosome + ":" + std::to_string(mismatch.variant->position);
}

// Five mismatches give the first three, separated by commas, and then " and 2 more".
std::string namedMismatches(const std::vector<ReferenceMismatch>& mismatches) {
    std::string text;
    for (std::size_t i = 0; i < mismatches.size() && i < NAMED_MISMATCHES; ++i)
        text += (i == 0 ? "" : ", ") + mismatchText(mismatches[i]);
    if (mismatches.size() > NAMED_MISMATCHES)
        text += " and " + std::to_string(mismatches.size() - NAMED_MISMATCHES) + " more";
    return text;
}

} // namespace

std::vector<ReferenceMismatch> referenceMismatches(const std::vector<KnownVariant>& variants,
                                                   const std::string& window, long long windowOffset) {
    std::vector<ReferenceMismatch> mismatches;
    const long long windowLength = static_cast<long long>(window.size());
    for (const KnownVariant& variant : variants) {
        const std::string reference = upper(variant.reference);
        // Window index of the REF's first base; the REF is compared where it lies inside the window.
        const long long start = variant.position - windowOffset - 1;
        // With offset 1000, a four-base REF at position 999 has start -2, so first is 2 and only
        // its last two bases are compared, with window indexes 0 and 1.
        const long long first = std::max(0LL, -start);
        const long long last =
            std::min<long long>(static_cast<long long>(reference.size()), windowLength - start);
        // True for a REF wholly before or after the window and for an empty one. Past this test
        // both substr calls start inside their strings.
        if (first >= last)
            continue;
        const std::string inside = reference.substr(first, last - first);
        const std::string genome = upper(window.substr(start + first, last - first));
        for (std::size_t i = 0; i < inside.size(); ++i)
            if (plainBase(inside[i]) && plainBase(genome[i]) && inside[i] != genome[i]) {
                // The entry points into the caller's variants, which must outlive the result and
                // not be reallocated. The break keeps it to one entry a variant, however many
                // bases differ.
                mismatches.push_back({&variant, inside, genome});
                break;
            }
    }
    return mismatches;
}

void checkVariantReferences(const std::vector<KnownVariant>& variants, const std::string& window,
                            long long windowOffset, const std::string& file) {
    const std::vector<ReferenceMismatch> mismatches = referenceMismatches(variants, window, windowOffset);
    if (mismatches.empty())
        return;
    const std::string counted = std::to_string(mismatches.size()) + " of the " +
                                std::to_string(variants.size()) + " known variants of " + file +
                                " in the window";
    const std::string give = mismatches.size() == 1 ? " gives" : " give";
    // Both conditions must hold: 3 mismatches of 5 variants stop the run, while 3 of 6 (exactly
    // half) or 2 of 2 only warn. The share is taken of all variants passed in, including those
    // that could not be compared.
    if (mismatches.size() >= MISMATCHES_OF_ANOTHER_ASSEMBLY && 2 * mismatches.size() > variants.size())
        throw RunFailure(counted + give + " a REF that is not the genome's: " + namedMismatches(mismatches) +
                         "; the file looks like another assembly than the genome's (" +
                         settingKey::VARIANTS_VCF + ")");
    pipelineNotice("warning: " + counted + give + " a REF that is not the genome's: " +
                   namedMismatches(mismatches) + " (is the VCF of another assembly?)");
}
