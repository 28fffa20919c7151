// Standard output and standard error written a whole line at a time: processes that share a pipe or a file
// (the desktop and its progress window, a batch and its SNPs' runs, a test reading both) never cut into each
// other's lines, whatever chain of << built a line.
#pragma once

#include <mutex>
#include <streambuf>
#include <string>

// A stream buffer that keeps text until a line end and then writes that line to fd in one write. A flush
// writes what it keeps (a line left open on purpose, as before a fork or a prompt).
class LineWriter : public std::streambuf {
public:
    explicit LineWriter(int fd);
    ~LineWriter() override;
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize size) override;
    int sync() override;

private:
    // Writes each whole line kept, each in one write; false when a write fails.
    bool writeWholeLines();
    bool writeOut(const char* data, std::size_t size);

    int fd;
    std::string kept;
    // The standard streams may be written from several threads without a data race; so may these.
    std::mutex guard;
};

// Gives std::cout, std::cerr and std::clog a LineWriter each for the rest of the program. Called first in
// every program's main, before anything is written.
void writeWholeLines();
