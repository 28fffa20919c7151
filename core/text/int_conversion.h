// Whole numbers from outside values (plug-in answers, typed entries) without undefined conversions.
#pragma once

#include <string>

// value truncated toward zero; beyond the int range it clamps to the nearest end, NaN gives 0.
int truncToInt(double value);
// value clamped into the int range.
int clampToInt(long long value);
// atoi's reading (leading blanks, a sign, digits, the rest ignored; no number gives 0), clamped to the int
// range instead of overflowing.
int intOf(const std::string& text);
