// Lines of a stream as views into a block buffer.
#include "core/text/line_source.h"

#include <cstring>

// Hands out lines as views into one buffer. When no newline lies between start and end, refill
// moves the unread bytes to the front and reads more, which can overwrite or reallocate what
// earlier views point at.
bool LineSource::next(std::string_view& line) {
    for (;;) {
        const char* from = buffer.data() + start;
        if (const auto* newline = static_cast<const char*>(std::memchr(from, '\n', end - start))) {
            line = std::string_view(from, static_cast<std::size_t>(newline - from));
            start += line.size() + 1;
            return true;
        }
        if (ended) {
            if (start == end)
                return false;
            line = std::string_view(from, end - start);
            start = end;
            return true;
        }
        refill();
    }
}

void LineSource::refill() {
    std::memmove(buffer.data(), buffer.data() + start, end - start);
    end -= start;
    start = 0;
    if (end == buffer.size())
        buffer.resize(buffer.size() * 2);
    in.read(buffer.data() + end, static_cast<std::streamsize>(buffer.size() - end));
    end += static_cast<std::size_t>(in.gcount());
    // A short read ends the stream but still delivers its bytes, which next gives out before
    // returning false.
    ended = !in;
}
