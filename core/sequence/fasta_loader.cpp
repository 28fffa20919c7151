// Loading and saving the contig's first record, whole or as a window of it; a window of a named genome
// record.
#include "core/sequence/fasta_loader.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include "core/config/file_text.h"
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

// Calls visit with the sequence characters of the record whose header was just read, in runs that hold no
// line end, up to the next header line (one beginning with ">") or the end of the file; visit returns
// false to stop. The file is read in blocks, not lines, since a contig often sits on one line of many
// megabytes.
template <class Visit> void forEachSequenceRun(std::istream& in, Visit visit) {
    std::vector<char> block(1 << 16);
    bool lineStart = true;
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())).gcount() > 0) {
        const char* next = block.data();
        const char* const end = next + in.gcount();
        while (next != end) {
            if (isLineEnd(*next)) {
                lineStart = true;
                ++next;
                continue;
            }
            if (lineStart && *next == '>')
                return;
            const char* const runEnd = std::find_if(next, end, isLineEnd);
            if (!visit(next, runEnd))
                return;
            lineStart = false;
            next = runEnd;
        }
    }
}

// The record's sequence lines joined, from record position start on, at most length characters; a
// negative length means "up to the end of the record". Reading stops as soon as the window is full.
std::string readWindow(std::istream& in, long long start, long long length) {
    std::string window;
    long long position = 0; // record position of the run's first character
    forEachSequenceRun(in, [&](const char* begin, const char* end) {
        const long long size = end - begin;
        if (position + size > start) {
            const long long from = std::max(0LL, start - position);
            long long take = size - from;
            if (length >= 0)
                take = std::min(take, length - static_cast<long long>(window.size()));
            window.append(begin + from, static_cast<std::size_t>(take));
        }
        position += size;
        return length < 0 || static_cast<long long>(window.size()) < length;
    });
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
    forEachSequenceRun(in, [&length](const char* begin, const char* end) {
        length += end - begin;
        return true;
    });
    return length;
}

long fastaRecordCount(const std::string& path, std::string& why) {
    // Through the index of its records where the layout allows one, written beside it on first use, so a
    // genome is read through once.
    if (std::optional<FastaRecords> records = FastaRecords::open(path, why))
        return static_cast<long>(records->size());
    // A layout the index cannot describe is counted here, its names checked as the index's build does.
    std::ifstream in(path, std::ios::binary);
    long records = 0;
    long line = 1;
    bool lineStart = true;
    bool inName = false; // between a header's ">" and the first blank or line end after it
    std::string name;
    UniqueRecordNames names;
    std::vector<char> block(1 << 16);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())).gcount() > 0) {
        const char* const end = block.data() + in.gcount();
        for (const char* next = block.data(); next != end; ++next) {
            const char c = *next;
            if (inName && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
                inName = false;
                if (!names.add(name, line, why))
                    return -1;
            } else if (inName) {
                name += c;
            } else if (lineStart && c == '>') {
                ++records;
                inName = true;
                name.clear();
            }
            lineStart = c == '\n';
            line += lineStart;
        }
    }
    if (inName && !names.add(name, line, why))
        return -1;
    return records;
}

bool isGzipFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    return in.read(magic, 2) && magic[0] == '\x1f' && magic[1] == '\x8b';
}

std::string fastaFileProblem(const std::string& path) {
    if (std::string unreadable = unreadableFileReason(path); !unreadable.empty())
        return unreadable;
    if (isGzipFile(path))
        return "it is gzip-compressed: unpack it first (gunzip -k " + path + ")";
    std::ifstream in(path, std::ios::binary);
    const int first = in.get();
    if (first == std::char_traits<char>::eof())
        return "it is empty";
    if (first != '>')
        return "its first line does not begin with '>': it is no FASTA file";
    return "";
}
