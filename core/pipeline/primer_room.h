// Whether the window leaves room for a primer on each side of the stretch every pair must enclose.
#pragma once

#include "core/pipeline/run_settings.h"

// Primer3's own default when its settings name no largest primer size.
constexpr int PRIMER3_DEFAULT_MAX_SIZE = 27;

// The bases the window holds on its shorter side of the enclosed stretch: the SNP sits at the window's
// middle, one base past it, so the right side is one base shorter.
int roomBesideMargin(int halfWindow, int margin);

// Throws RunFailure naming CORE_GARANTEE SIZE, CORE_PRIMER3_SIZEFED and the Primer3 settings' largest
// primer (PRIMER_MAX_SIZE) when a primer that large does not fit beside the enclosed stretch.
void checkRoomForPrimers(const RunSettings& run);
