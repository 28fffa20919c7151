// The input file of the path-only parsers: one per process, rewritten for every input.
#include "fuzz/fuzz_input.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "core/config/file_names.h"

namespace {

std::string removedAtExit;

// The FASTA loader may leave its index and the index's record beside the input.
void removeInputFile() {
    for (const char* suffix : {"", fileName::FASTA_INDEX_SUFFIX, fileName::FASTA_INDEX_SOURCE_SUFFIX})
        std::remove((removedAtExit + suffix).c_str());
}

const std::string& inputFilePath() {
    if (removedAtExit.empty()) {
        char pattern[] = "/tmp/quorlen-fuzz-XXXXXX";
        int fd = mkstemp(pattern);
        if (fd < 0)
            throw std::runtime_error("cannot create a temporary file in /tmp");
        close(fd);
        removedAtExit = pattern;
        std::atexit(removeInputFile);
    }
    return removedAtExit;
}

} // namespace

std::string writeInputFile(const std::string& text) {
    const std::string& path = inputFilePath();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        throw std::runtime_error("cannot write the temporary file " + path);
    return path;
}
