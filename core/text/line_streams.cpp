// Standard output and standard error written a whole line at a time.
#include "core/text/line_streams.h"

#include <cerrno>
#include <iostream>
#include <unistd.h>

#include "core/text/descriptor_write.h"

LineWriter::LineWriter(int fd) : fd(fd) {}

LineWriter::~LineWriter() {
    sync();
}

LineWriter::int_type LineWriter::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char text = traits_type::to_char_type(c);
    return xsputn(&text, 1) == 1 ? c : traits_type::eof();
}

std::streamsize LineWriter::xsputn(const char* text, std::streamsize size) {
    const std::lock_guard<std::mutex> lock(guard);
    kept.append(text, static_cast<std::size_t>(size));
    return writeWholeLines() ? size : 0;
}

int LineWriter::sync() {
    const std::lock_guard<std::mutex> lock(guard);
    if (!writeWholeLines())
        return -1;
    const bool written = writeOut(kept.data(), kept.size());
    kept.clear();
    return written ? 0 : -1;
}

bool LineWriter::writeWholeLines() {
    std::size_t start = 0;
    bool written = true;
    for (std::size_t end = kept.find('\n'); written && end != std::string::npos;
         end = kept.find('\n', start)) {
        written = writeOut(kept.data() + start, end + 1 - start);
        start = end + 1;
    }
    // A line that cannot be written is dropped with the stream's error, not written again with the next.
    kept.erase(0, written ? start : kept.size());
    return written;
}

bool LineWriter::writeOut(const char* data, std::size_t size) {
    return writeAll(fd, std::string_view(data, size));
}

namespace {

// Restores the standard buffers at the program's end, after the LineWriters wrote what they kept, so that
// output from later destructors still has somewhere to go.
struct WholeLineStreams {
    LineWriter out{STDOUT_FILENO};
    LineWriter err{STDERR_FILENO};
    std::streambuf* savedOut;
    std::streambuf* savedErr;
    std::streambuf* savedLog;
    std::ostream* savedTie;

    WholeLineStreams()
        : savedOut(std::cout.rdbuf(&out)), savedErr(std::cerr.rdbuf(&err)), savedLog(std::clog.rdbuf(&err)),
          savedTie(std::cerr.tie(nullptr)) {
        // Flushing after every << would write a line in pieces again, and a line on standard error would
        // write out the part of a line standard output holds.
        std::cerr.unsetf(std::ios::unitbuf);
    }
    ~WholeLineStreams() {
        std::cout.flush();
        std::cerr.flush();
        std::cout.rdbuf(savedOut);
        std::cerr.rdbuf(savedErr);
        std::clog.rdbuf(savedLog);
        std::cerr.tie(savedTie);
        std::cerr.setf(std::ios::unitbuf);
    }
};

} // namespace

void writeWholeLines() {
    static WholeLineStreams streams;
}
