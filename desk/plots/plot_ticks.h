// The scale of a plot axis: tick values at round steps (1, 2 or 5 times a power of ten) within its bounds.
#pragma once

#include <string>
#include <vector>

struct axisTick {
    double value = 0.0;
    // The value as drawn beside its tick: as many decimals as the step needs, never "-0".
    std::string text;
};

// The ticks from low to high, at the smallest round step that gives at most most ticks (at least one);
// both ends count when they fall on a step. Equal bounds give one tick; bounds that are not numbers, or
// high below low, give none.
std::vector<axisTick> axisTicks(double low, double high, int most);
