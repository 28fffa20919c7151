// The steps of a widening design put together.
#include "core/design/design_ladder.h"

#include <algorithm>

#include "core/design/pair_products.h"

// Judges whether one design step found a usable primer pair, and merges the primers of several
// steps into one set. Judging tries each left primer with each right one, not just Primer3's own
// pairs, and stops at the first combination that is specific and has no broken rule recorded for
// its place. Places are window positions, so pooling has to move the primers and the keys of the
// rule and Tm maps by the same shift, or later lookups by place would miss.
StepVerdict judgeStep(const primerSet& set, long maxProductSize) {
    const std::size_t pairs = std::min(set.left.size(), set.right.size());
    bool known = false;
    for (std::size_t l = 0; l < pairs; ++l)
        for (std::size_t r = 0; r < pairs; ++r) {
            const Primer_data& left = set.left[l];
            const Primer_data& right = set.right[r];
            if (!left.bindingSites || !right.bindingSites)
                continue;
            // Set before the test for capped sites, so a step whose primers all exceed the limit
            // is unspecific, not unknown.
            known = true;
            // A primer past the site limit makes no pair specific: its thousands of sites need no counting.
            if (left.bindingSitesCapped || right.bindingSitesCapped)
                continue;
            if (specific(productsOfPair(left, right, maxProductSize)) &&
                set.brokenPairRules.count(placeOf(left, right)) == 0)
                return StepVerdict::specific;
        }
    return known ? StepVerdict::unspecific : StepVerdict::unknown;
}

void poolSteps(std::vector<StepPrimers>& steps, int windowOffset, primerSet& set) {
    for (StepPrimers& step : steps) {
        // A step window beginning at 1000 pooled into one beginning at 900 gives a shift of 100,
        // and position 5 becomes 105.
        const int shift = step.windowOffset - windowOffset;
        // The steps' own primers are moved in place, so pooling the same steps a second time would
        // shift them twice.
        for (std::vector<Primer_data>* side : {&step.set.left, &step.set.right})
            for (Primer_data& primer : *side)
                primer.pos += shift;
        const auto shifted = [shift](PairPlace place) {
            place.leftPos += shift;
            place.rightPos += shift;
            return place;
        };
        // Where two steps recorded the same place, the later step's entry replaces the earlier
        // one.
        for (const auto& broken : step.set.brokenPairRules)
            set.brokenPairRules[shifted(broken.first)] = broken.second;
        for (const auto& [place, tm] : step.set.productTms)
            set.productTms[shifted(place)] = tm;
        set.combinationsChecked = set.combinationsChecked || step.set.combinationsChecked;
        set.variantsChecked = set.variantsChecked || step.set.variantsChecked;
        // The first step that gives a reason decides it.
        if (set.sitesUnknownReason.empty())
            set.sitesUnknownReason = step.set.sitesUnknownReason;
        for (const KnownVariant& variant : step.set.keptOutVariants)
            if (std::none_of(
                    set.keptOutVariants.begin(), set.keptOutVariants.end(), [&](const KnownVariant& kept) {
                        return kept.position == variant.position && kept.reference == variant.reference &&
                               kept.alternatives == variant.alternatives;
                    }))
                set.keptOutVariants.push_back(variant);
        // Both sides are cut to the same count, so every step adds equally to left and right and
        // partners keep the same index.
        const std::size_t pairs = std::min(step.set.left.size(), step.set.right.size());
        const auto count = static_cast<std::ptrdiff_t>(pairs);
        set.left.insert(set.left.end(), step.set.left.begin(), step.set.left.begin() + count);
        set.right.insert(set.right.end(), step.set.right.begin(), step.set.right.begin() + count);
    }
    // Linking waits until all steps are in, since a growing vector can move its elements and leave
    // earlier partner pointers dangling. Pairs already in set are linked again too, so it must
    // come in with as many left as right primers.
    for (std::size_t i = 0; i < set.left.size(); ++i) {
        set.left[i].partner = &set.right[i];
        set.right[i].partner = &set.left[i];
    }
}
