// Whether the window leaves room for a primer on each side of the stretch every pair must enclose.
#pragma once

#include <string>

#include "core/design/contig_window.h"

// Primer3's own defaults when its settings name no largest or smallest primer size, or no product size
// range.
constexpr int PRIMER3_DEFAULT_MAX_SIZE = 27;
constexpr int PRIMER3_DEFAULT_MIN_SIZE = 18;
constexpr const char* PRIMER3_DEFAULT_PRODUCT_RANGE = "100-300";

// The bases the window holds on its shorter side of the enclosed stretch: the SNP sits at the window's
// middle, one base past it, so the right side is one base shorter.
int roomBesideMargin(int halfWindow, int margin);

// Throws RunFailure naming CORE_GARANTEE SIZE, the Primer3 settings' (in constraints) product size range
// (PRIMER_PRODUCT_SIZE_RANGE) and smallest primer when no product of the range can enclose the stretch and a
// primer on each side; else naming CORE_GARANTEE SIZE, CORE_PRIMER3_SIZEFED and the largest primer
// (PRIMER_MAX_SIZE) when a primer that large does not fit beside the enclosed stretch. The advice of each
// also meets the other.
void checkRoomForPrimers(const SnpTarget& target, const std::string& constraints);
