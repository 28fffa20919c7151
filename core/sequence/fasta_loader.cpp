// Loading and saving the one-record FASTA contig, whole or as a window of it; a window of a named genome
// record.
#include "core/sequence/fasta_loader.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include "core/sequence/fasta_index.h"
#include "core/sequence/fasta_records.h"
#include "core/text/progress_hook.h"
#include "core/text/text_utils.h"

fastaLoader fasta;

namespace {

const std::string HEADER_KEY = "header";
const std::string SEQUENCE_KEY = "sequence";

// Every character of a sequence line counts as a record position except the line ends: "\n" and also
// "\r", so a file with CR LF line ends gives the same positions as one with LF ends.
bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// The sequence lines joined, from record position start on, at most length characters; a negative
// length means "up to the end of the record". The file is read in blocks, not lines, since a contig
// often sits on one line of many megabytes, and reading stops as soon as the window is full.
std::string readWindow(std::istream& in, long long start, long long length) {
    std::string window;
    const auto full = [&] { return length >= 0 && static_cast<long long>(window.size()) >= length; };
    long long position = 0; // record position of the next sequence character
    std::vector<char> block(1 << 16);
    while (!full() && in.read(block.data(), static_cast<std::streamsize>(block.size())).gcount() > 0) {
        const char* const end = block.data() + in.gcount();
        const char* next = block.data();
        // Skip whole stretches that end before the window.
        const long long ends = std::count_if(next, end, isLineEnd);
        if (position + (end - next) - ends <= start) {
            position += (end - next) - ends;
            continue;
        }
        for (; next != end && !full(); ++next) {
            if (isLineEnd(*next))
                continue;
            if (position++ >= start)
                window += *next;
        }
    }
    return window;
}

} // namespace

fastaLoader::fastaLoader() : configIO<std::string, std::string>("", "") {}

int fastaLoader::loadFastaFile(std::string path, int start, int length) {
    std::ifstream in(path);
    std::string header;
    if (!std::getline(in, header) || header.empty() || header[0] != '>')
        return 0;
    if (header.back() == '\r')
        header.pop_back();
    setHeader(header);
    if (start == -1 && length == -1) {
        offset = 0;
        setSequence(readWindow(in, 0, -1));
        return 1;
    }
    // Any other negative length is accepted and takes the rest of the record from the start.
    offset = start < 0 ? 0 : start;
    runEcho() << "fasta loading " << path << " (" << offset << "," << length << ")" << std::endl;
    if (std::optional<FastaIndex> index = fastaIndexFor(path)) {
        std::ifstream bytes(path, std::ios::binary);
        setSequence(readIndexedWindow(bytes, *index, offset, length));
    } else {
        setSequence(readWindow(in, offset, length));
    }
    return 1;
}

void fastaLoader::loadFastaRecord(FastaRecords& records, long record, int start, int length) {
    const FastaIndex& index = records.index(record);
    setHeader(">" + index.name);
    offset = start < 0 ? 0 : start;
    runEcho() << "fasta loading " << records.path() << " record " << index.name << " (" << offset << ","
              << length << ")" << std::endl;
    const long long end = length < 0 ? index.length : 0LL + offset + length;
    setSequence(records.bases(record, offset + 1L, static_cast<long>(end)));
}

void fastaLoader::saveFastaFile(std::string path, int width) {
    std::ofstream out(path, std::ios::trunc);
    if (!out)
        return;
    out << getHeader();
    for (const std::string& chunk : chopString(getSequence(), width))
        out << '\n' << chunk;
}

std::string fastaLoader::getHeader() {
    return (*this)(HEADER_KEY);
}

std::string fastaLoader::getSequence() {
    return (*this)(SEQUENCE_KEY);
}

void fastaLoader::setHeader(std::string header) {
    (*this)(HEADER_KEY) = std::move(header);
}

void fastaLoader::setSequence(std::string sequence) {
    (*this)(SEQUENCE_KEY) = std::move(sequence);
}

long long fastaRecordLength(const std::string& path) {
    std::ifstream in(path);
    std::string header;
    if (!std::getline(in, header))
        return 0;
    long long length = 0;
    std::vector<char> block(1 << 16);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())).gcount() > 0) {
        const char* const begin = block.data();
        const char* const end = begin + in.gcount();
        length += (end - begin) - std::count_if(begin, end, isLineEnd);
    }
    return length;
}

bool isGzipFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    return in.read(magic, 2) && magic[0] == '\x1f' && magic[1] == '\x8b';
}
