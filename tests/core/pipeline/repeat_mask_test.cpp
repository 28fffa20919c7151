// The repeat stretches kept out of primers: every base of a k-mer counted past the threshold, joined where
// they touch, never inside the target.
#include "core/pipeline/repeat_mask.h"

#include <gtest/gtest.h>

namespace {

std::string shown(const std::vector<ExcludedStretch>& stretches) {
    std::string text;
    for (const ExcludedStretch& stretch : stretches)
        text += std::to_string(stretch.start) + "," + std::to_string(stretch.length) + " ";
    return text;
}

TEST(RepeatStretches, CoverTheRepeatedKmersOutsideTheTarget) {
    struct Case {
        const char* what;
        std::vector<long> counts;
        int targetStart, targetLength;
        const char* stretches;
    };
    // k = 4, threshold 2; the target lies at 10-12 unless said.
    const std::vector<Case> cases = {
        {"nothing repeated", {1, 2, 0, 2, 1}, 10, 3, ""},
        {"one k-mer", {1, 3, 1, 1}, 10, 3, "1,4 "},
        {"touching k-mers join", {5, 5, 1, 1, 1, 9}, 20, 3, "0,9 "},
        {"k-mers apart stay apart", {9, 0, 0, 0, 0, 9, 0}, 20, 3, "0,4 5,4 "},
        {"a k-mer across the target is cut by it", {0, 0, 0, 0, 0, 0, 0, 0, 0, 9}, 10, 3, "9,1 "},
        {"a k-mer ending after the target", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0}, 10, 3, "13,1 "},
        {"no counts", {}, 0, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(repeatStretches(c.counts, 4, 2, c.targetStart, c.targetLength)), c.stretches)
            << c.what;
}

} // namespace
