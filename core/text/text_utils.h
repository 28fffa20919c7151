// Text helpers: numbers to text, splitting and chunking text, reversal.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Two upper-case hex digits of value % 256 (sign of the dividend kept, as C's % does).
std::string hex256(int value);
std::string strof(int value);
// strof(value) with '0' put in front until it is at least width long ("-5", 3 -> "0-5").
std::string stroffill(int value, int width);
std::string strof2(double value);
// atof of the text; text that is not a number gives 0.
double valOf(const std::string& text);
// A whole number written plainly: optional blanks around, an optional sign, digits only, within the range.
// Anything else ("32,000,000", "3.2e7", "15O", "") gives nothing. Every whole number the programs read
// goes through these two.
std::optional<long long> wholeLongOf(std::string_view text);
std::optional<int> wholeNumberOf(const std::string& text);
// A real number that is the whole text, as strtod reads it; nothing for "", "1.5x" and the like.
std::optional<double> wholeRealOf(std::string_view text);
// A copy made with new[]; the caller releases it with delete[].
char* cpystr(const char* text);

// Tokens of text cut at any character of delimiters: runs of delimiters are one, no empty tokens.
// Keeps no state between calls, so splits may nest.
std::vector<std::string> str_split(std::string text, const std::string& delimiters);
std::vector<double> str_split_double(std::string text, const std::string& delimiters);
// Every element followed by ".", then a line end.
std::ostream& operator<<(std::ostream& out, const std::vector<std::string>& items);
std::vector<std::string> translateAddr(const std::string& address);
bool bool_xor(bool a, bool b);
// Consecutive chunks of n characters, the last one shorter; n below 1 is taken as 1.
std::vector<std::string> chopString(const std::string& text, int n);
std::string reverseString(const std::string& text);
// The text with every letter in lower case (bytes as the C locale reads them).
std::string lowerCase(std::string text);
bool startsWith(const std::string& text, const std::string& prefix);
bool endsWith(const std::string& text, const std::string& suffix);

class bas {
public:
    virtual ~bas() = default;
    // Writes the name (or "unknown Type" for null) and a line end to standard output.
    virtual void printType(const char* name) const;
};
