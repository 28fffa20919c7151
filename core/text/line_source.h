// The lines of a stream as views into a buffer refilled a block at a time: a repeat site's search answer
// has millions of lines, which getline would copy into a string one by one.
#pragma once

#include <cstddef>
#include <istream>
#include <string_view>
#include <vector>

class LineSource {
public:
    explicit LineSource(std::istream& in) : in(in), buffer(BLOCK_BYTES) {}

    // The next line without its newline, as getline gives it (a last line without one included); the view
    // holds until the next call. False at the end of the stream.
    bool next(std::string_view& line);

private:
    static constexpr std::size_t BLOCK_BYTES = 1 << 20;

    // Keeps the unfinished line at the front and reads after it, growing the buffer when the line fills it.
    void refill();

    std::istream& in;
    std::vector<char> buffer;
    std::size_t start = 0; // the first byte not yet given out
    std::size_t end = 0;   // past the last byte read
    bool ended = false;
};
