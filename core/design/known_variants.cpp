// Known variants kept out of a design's primers.
#include "core/design/known_variants.h"

#include <algorithm>
#include <sstream>

#include "core/config/setting_keys.h"
#include "core/design/variant_references.h"
#include "core/genome/vcf_reader.h"
#include "core/text/progress_hook.h"
#include "core/tools/run_failure.h"

namespace {

// A stream drops trailing zeros, so 0.01 reads "0.01" where std::to_string would give "0.010000".
std::string frequencyText(double frequency) {
    std::ostringstream text;
    text << frequency;
    return text.str();
}

} // namespace

// A missing AF counts as 1.0 and so passes any threshold up to 1; an AF equal to the threshold is
// kept out as well. Only the start position is compared with the SNP's: a longer variant that
// starts before the SNP and reaches over it stays in the list.
std::vector<KnownVariant> variantsToKeepOut(const std::vector<KnownVariant>& found, long long snpPosition,
                                            double minAlleleFrequency) {
    std::vector<KnownVariant> kept;
    for (const KnownVariant& variant : found)
        if (variant.position != snpPosition && variant.alleleFrequency.value_or(1.0) >= minAlleleFrequency)
            kept.push_back(variant);
    return kept;
}

// Contig positions become window positions by taking off windowOffset. With offset 1000, a variant
// at 999 to 1002 becomes -1 to 2, is cut to 1 to 2, and gives the stretch {1, 2}: start 1, length
// 2.
std::vector<ExcludedStretch> excludedStretchesOf(const std::vector<KnownVariant>& variants,
                                                 long long windowOffset, int windowLength) {
    std::vector<ExcludedStretch> stretches;
    for (const KnownVariant& variant : variants) {
        const long long first = std::max(1LL, variant.position - windowOffset);
        const long long last = std::min<long long>(windowLength, variant.lastPosition() - windowOffset);
        // A variant wholly outside the window ends up with first past last and is left out. Those
        // that remain lie within 1 to windowLength, so the casts to int lose nothing.
        if (first <= last)
            stretches.push_back({static_cast<int>(first), static_cast<int>(last - first + 1)});
    }
    return stretches;
}

// Works out the contig positions the primer covers. With offset 1000 and length 20, a left primer
// at 101 and a right primer at 120 both cover 1101 to 1120, because a right primer's position is
// its highest.
int variantsCovered(const Primer_data& primer, bool isRight, const std::vector<KnownVariant>& variants,
                    long long windowOffset) {
    const long long first = windowOffset + (isRight ? primer.pos - primer.len + 1 : primer.pos);
    const long long last = first + primer.len - 1;
    return static_cast<int>(std::count_if(variants.begin(), variants.end(), [&](const KnownVariant& variant) {
        // Both ends are inclusive, so sharing a single base is enough to count.
        return variant.position <= last && variant.lastPosition() >= first;
    }));
}

std::vector<std::string> keptOutVariantNotes(const std::vector<KnownVariant>& keptOut, int pairsFound) {
    if (pairsFound > 0 || keptOut.empty())
        return {};
    std::string names;
    for (const KnownVariant& variant : keptOut)
        names += (names.empty() ? "" : ", ") + variantText(variant);
    return {"  no primer may cover the " + std::to_string(keptOut.size()) + " known variant" +
            (keptOut.size() == 1 ? "" : "s") + " of the window (" + settingKey::VARIANTS_VCF + "): " + names};
}

// Reads the window's stretch of the file, settles which chromosome name it goes by, checks the REF
// bases and only then filters. The result is in contig positions, which excludedStretchesOf and
// variantsCovered turn or compare with the same windowOffset.
std::vector<KnownVariant> knownVariantsOfWindow(const KnownVariantFilter& filter, int snpPosition,
                                                const std::string& contigName, long long windowOffset,
                                                const std::string& window) {
    if (filter.file.empty())
        return {};
    const long long windowLength = static_cast<long long>(window.size());
    VcfStretch stretch;
    std::string error;
    // The range is 1-based with both ends included: offset 1000 and a window of 500 bases ask for
    // 1001 to 1500.
    if (!readVcfStretch(filter.file, contigName, windowOffset + 1, windowOffset + windowLength, stretch,
                        error))
        throw RunFailure(error + " (" + settingKey::VARIANTS_VCF + ")");
    if (stretch.indexWritten)
        pipelineNotice("known variants file " + filter.file + " indexed on first use: " + filter.file +
                       ".tbi");
    // A file that knows the contig under neither name does not stop the run: the design goes on
    // without known variants, and the warning lists the names the file does hold.
    if (stretch.chromosome.empty()) {
        std::string held;
        for (const std::string& name : stretch.chromosomes)
            held += (held.empty() ? "" : ", ") + name;
        pipelineNotice("warning: known variants file " + filter.file + " names no chromosome '" + contigName +
                       "' nor '" + chromosomeTwin(contigName) + "' (it holds " +
                       (held.empty() ? "none" : held) + "): no known variant is kept out of primers");
        return {};
    }
    if (stretch.chromosome != contigName)
        pipelineNotice("known variants of contig '" + contigName + "' are read as chromosome '" +
                       stretch.chromosome + "' of " + filter.file);
    // Done before the filter, so that variants about to be dropped for their AF or for sitting at
    // the SNP are compared with the window too.
    checkVariantReferences(stretch.variants, window, windowOffset, filter.file);
    std::vector<KnownVariant> kept =
        variantsToKeepOut(stretch.variants, snpPosition, filter.minAlleleFrequency);
    pipelineNotice(std::to_string(kept.size()) + " known variant" + (kept.size() == 1 ? "" : "s") + " of " +
                   filter.file + " in the window kept out of primers (AF at least " +
                   frequencyText(filter.minAlleleFrequency) + " or none given)");
    return kept;
}
