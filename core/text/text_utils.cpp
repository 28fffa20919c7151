// Text helpers: numbers to text, splitting and chunking text, reversal.
#include "core/text/text_utils.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>

#include "core/text/progress_hook.h"

// Turns numbers into text and back, and splits, cuts and compares strings; the functions share no
// state. Two kinds of readers differ on bad input: valOf and str_split_double take what atof makes
// of it, while the whole...Of functions return an empty optional. str_split does the cutting for
// str_split_double and translateAddr, and wholeNumberOf narrows what wholeLongOf read.
std::string hex256(int value) {
    char digits[16];
    // %X of a negative remainder prints its two's complement; callers pass 0 to 255.
    std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(value % 256));
    std::string text = digits;
    return text.size() == 1 ? "0" + text : text;
}

std::string strof(int value) {
    return std::to_string(value);
}

std::string stroffill(int value, int width) {
    std::string text = strof(value);
    // Text already wide enough stays uncut (1234 at width 3); without this test the unsigned
    // difference below would wrap to a huge count.
    if (static_cast<int>(text.size()) < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

std::string strof2(double value) {
    // A first call with no buffer only measures, so a value of any size fits; the extra char holds
    // snprintf's NUL and resize drops it again.
    int length = std::snprintf(nullptr, 0, "%.2f", value);
    std::string text(length + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.2f", value);
    text.resize(length);
    return text;
}

double valOf(const std::string& text) {
    return std::atof(text.c_str());
}

char* cpystr(const char* text) {
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

std::vector<std::string> str_split(std::string text, const std::string& delimiters) {
    // A plain scan instead of strtok: same tokens, but no hidden state, so splits may nest.
    std::vector<std::string> tokens;
    std::string::size_type start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        // With "," as delimiter, ",a,,b" starts at 1, ends at 2 and resumes at 4, giving "a" and
        // "b".
        std::string::size_type end = text.find_first_of(delimiters, start);
        tokens.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
    return tokens;
}

std::vector<double> str_split_double(std::string text, const std::string& delimiters) {
    std::vector<double> values;
    for (const std::string& token : str_split(std::move(text), delimiters))
        values.push_back(std::atof(token.c_str()));
    return values;
}

std::ostream& operator<<(std::ostream& out, const std::vector<std::string>& items) {
    for (const std::string& item : items)
        out << item << ".";
    return out << "\n";
}

std::vector<std::string> translateAddr(const std::string& address) {
    return str_split(address, ":");
}

bool bool_xor(bool a, bool b) {
    return a != b;
}

std::vector<std::string> chopString(const std::string& text, int n) {
    // A step of 0 would never end the loop, and a negative n would become a huge unsigned one.
    const std::string::size_type chunk = std::max(n, 1);
    std::vector<std::string> chunks;
    for (std::string::size_type start = 0; start < text.size(); start += chunk)
        chunks.push_back(text.substr(start, chunk));
    return chunks;
}

std::string reverseString(const std::string& text) {
    return std::string(text.rbegin(), text.rend());
}

bool startsWith(const std::string& text, const std::string& prefix) {
    // compare stops at the end of a shorter text, which then differs from prefix, so no length
    // test is needed.
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    // The size test comes first because the subtraction would otherwise wrap and make compare
    // throw out_of_range.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void bas::printType(const char* name) const {
    // Goes through runEcho, so an installed echo stream receives it instead of std::cout.
    runEcho() << (name ? name : "unknown Type") << "\n";
}

std::optional<long long> wholeLongOf(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const std::size_t last = text.find_last_not_of(" \t");
    const bool negative = text[first] == '-';
    std::size_t digits = first + (negative || text[first] == '+' ? 1 : 0);
    // A sign alone, as "-", puts digits at 1 past last at 0.
    if (digits > last)
        return std::nullopt;
    // Counted toward the negative end, which holds one more value than the positive one.
    long long value = 0;
    for (std::size_t i = digits; i <= last; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
        const int digit = text[i] - '0';
        // Tests before multiplying, as signed overflow is undefined. The division rounds toward
        // zero: at value -922337203685477580 a digit 8 still passes and reaches LLONG_MIN, a 9 is
        // refused.
        if (value < (LLONG_MIN + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    // LLONG_MIN has no positive counterpart, so negating it would overflow.
    if (value == LLONG_MIN)
        return std::nullopt;
    return -value;
}

std::optional<int> wholeNumberOf(const std::string& text) {
    const std::optional<long long> value = wholeLongOf(text);
    if (!value || *value > INT_MAX || *value < INT_MIN)
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<double> wholeRealOf(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    const std::string terminated(text); // strtod reads up to a NUL
    char* end = nullptr;
    const double value = std::strtod(terminated.c_str(), &end);
    // Blanks alone convert nothing and leave end at the first blank, so they are refused too, as
    // is a blank after the number.
    if (*end != '\0')
        return std::nullopt;
    return value;
}

std::string lowerCase(std::string text) {
    // tolower is undefined for negative values other than EOF, hence the cast for bytes above 127.
    for (char& letter : text)
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return text;
}
