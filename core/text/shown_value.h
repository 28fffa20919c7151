// A value as a message shows it: a stray huge value (a 10 MB settings line) must not make a message, or
// every file that keeps one, as large as itself.
#pragma once

#include <cstddef>
#include <string>

// The longest value a message quotes whole.
constexpr std::size_t SHOWN_VALUE_MAX_CHARS = 60;
// The longest answer of a tool (an error line that may echo a value) a message quotes whole.
constexpr std::size_t SHOWN_ANSWER_MAX_CHARS = 200;

// value itself when at most most characters long; else its first most characters, "..." and its length,
// e.g. "1111...(10000000 characters)".
std::string shownValue(const std::string& value, std::size_t most = SHOWN_VALUE_MAX_CHARS);
