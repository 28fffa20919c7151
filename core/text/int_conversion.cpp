// Whole numbers from outside values (plug-in answers, typed entries) without undefined conversions.
#include "core/text/int_conversion.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr int INT_LOW = std::numeric_limits<int>::min();
constexpr int INT_HIGH = std::numeric_limits<int>::max();

} // namespace

int truncToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(INT_LOW))
        return INT_LOW;
    if (value >= static_cast<double>(INT_HIGH))
        return INT_HIGH;
    return static_cast<int>(value);
}

int clampToInt(long long value) {
    if (value < INT_LOW)
        return INT_LOW;
    if (value > INT_HIGH)
        return INT_HIGH;
    return static_cast<int>(value);
}

int intOf(const std::string& text) {
    // strtoll saturates at its own range, which is wider than int's, so clamping afterwards is exact.
    return clampToInt(std::strtoll(text.c_str(), nullptr, 10));
}
