// The scale of a plot axis: tick values at round steps within its bounds.
#include "desk/plots/plot_ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Values this close to a step, relative to it, count as on it: sums of decimals are not exact.
constexpr double ON_STEP = 1e-9;

std::string tickText(double value, double step) {
    char text[64];
    const double magnitude = std::max(std::fabs(value), step);
    if (magnitude >= 1e9 || step < 1e-6) {
        std::snprintf(text, sizeof text, "%g", value);
    } else {
        const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + ON_STEP)));
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
    }
    std::string written = text;
    // "-0" and "-0.0" after rounding a value a hair below zero.
    if (written.find_first_not_of("-0.") == std::string::npos && written[0] == '-')
        written.erase(0, 1);
    return written;
}

// The smallest of 1, 2, 5 times a power of ten that cuts span into at most most steps.
double roundStep(double span, int most) {
    const double raw = span / most;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (span / (factor * power) <= most * (1 + ON_STEP))
            return factor * power;
    return 10.0 * power;
}

} // namespace

std::vector<axisTick> axisTicks(double low, double high, int most) {
    std::vector<axisTick> ticks;
    if (!std::isfinite(low) || !std::isfinite(high) || high < low)
        return ticks;
    if (high == low) {
        ticks.push_back({low, tickText(low, std::max(std::fabs(low), 1.0))});
        return ticks;
    }
    most = std::max(most, 1);
    const double step = roundStep(high - low, most);
    const double first = std::ceil(low / step - ON_STEP);
    const double last = std::floor(high / step + ON_STEP);
    for (double index = first; index <= last; ++index) {
        const double value = index * step;
        ticks.push_back({value, tickText(value, step)});
    }
    return ticks;
}
