// Loading and saving the one-record FASTA contig, whole or as a window of it.
#include "core/sequence/fasta_loader.h"

#include <fstream>
#include <iostream>
#include <utility>

#include "core/text/text_utils.h"

fastaLoader fasta;

namespace {

const std::string HEADER_KEY = "header";
const std::string SEQUENCE_KEY = "sequence";

// The sequence lines joined, from record position start on, at most length characters; a negative
// length means "up to the end of the record". Lines are read whole, since a contig often sits on one
// line, and reading stops as soon as the window is full. Lines are kept verbatim (a CR stays a character).
std::string readWindow(std::istream& in, long long start, long long length) {
    std::string window;
    long long charsRead = 0;
    std::string line;
    while (length != static_cast<long long>(window.size()) && std::getline(in, line)) {
        const long long lineStart = charsRead;
        charsRead += static_cast<long long>(line.size());
        if (charsRead <= start)
            continue;
        const auto from = static_cast<std::string::size_type>(start > lineStart ? start - lineStart : 0);
        const auto wanted = length < 0 ? std::string::npos
                                       : static_cast<std::string::size_type>(length) - window.size();
        window.append(line, from, wanted);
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
    setHeader(header);
    if (start == -1 && length == -1) {
        offset = 0;
        setSequence(readWindow(in, 0, -1));
        return 1;
    }
    // Any other negative length is accepted and takes the rest of the record from the start.
    offset = start < 0 ? 0 : start;
    std::cout << "fasta loading " << path << " (" << offset << "," << length << ")" << std::endl;
    setSequence(readWindow(in, offset, length));
    return 1;
}

void fastaLoader::saveFastaFile(std::string path, int width) {
    std::ofstream out(path, std::ios::trunc);
    if (!out)
        return;
    out << getHeader();
    for (const std::string& chunk : chopString(getSequence(), width))
        out << '\n' << chunk;
}

std::string fastaLoader::getHeader() { return (*this)(HEADER_KEY); }

std::string fastaLoader::getSequence() { return (*this)(SEQUENCE_KEY); }

void fastaLoader::setHeader(std::string header) { (*this)(HEADER_KEY) = std::move(header); }

void fastaLoader::setSequence(std::string sequence) { (*this)(SEQUENCE_KEY) = std::move(sequence); }
