// Combinations Primer3 cannot check in the window are not asked: it would check a primer found twice at
// another place, and a right primer before the left one stops primer3_core.
#include "core/design/combination_check.h"

#include <gtest/gtest.h>

namespace {

TEST(CombinationCheck, APrimerFoundTwiceOrARightPrimerBeforeTheLeftIsNotAsked) {
    // Left ACGTTGCA at 3; right primer GGCCAATT binds as AATTGGCC, its 5' end at 20.
    const std::string window = "TTACGTTGCAGGGGGAATTGGCCTT";
    const PairPlace place{3, 8, 23, 8};
    EXPECT_EQ(uncheckableCombination(window, {"ACGTTGCA", "GGCCAATT"}, place), "");
    EXPECT_EQ(uncheckableCombination(window + "ACGTTGCA", {"ACGTTGCA", "GGCCAATT"}, place),
              "not checkable: a primer lies more than once in the window");
    EXPECT_EQ(uncheckableCombination(window + "AATTGGCC", {"ACGTTGCA", "GGCCAATT"}, place),
              "not checkable: a primer lies more than once in the window");
    EXPECT_EQ(uncheckableCombination(window, {"ACGTTGCA", "GGCCAATT"}, PairPlace{30, 8, 23, 8}),
              "not checkable: the right primer lies before the left one");
}

} // namespace
