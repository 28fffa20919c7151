// What every fuzz harness shares: the input as text or as a stream, and a file holding it for parsers that
// read only from a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>

inline std::string inputText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The first line of the input (a parameter the harness needs besides the parsed text) and the rest.
inline std::pair<std::string, std::string> firstLineAndRest(const std::string& text) {
    std::string::size_type end = text.find('\n');
    if (end == std::string::npos)
        return {text, ""};
    return {text.substr(0, end), text.substr(end + 1)};
}

// A file of this process that each call rewrites with the input; removed when the process ends.
// Returns its path.
std::string writeInputFile(const std::string& text);
