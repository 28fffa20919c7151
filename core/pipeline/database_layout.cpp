// A FASTA database's bases read through a .fai index, and the reason they cannot be.
#include "core/pipeline/database_layout.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>

#include "core/sequence/fasta_loader.h"

namespace {

const char* const REWRAP =
    ", so its bases cannot be read through a .fai index: rewrap it to lines of one length "
    "(e.g. seqkit seq -w 60)";

std::string recordName(const std::string& header) {
    const std::size_t end = header.find_first_of(" \t\r", 1);
    return header.substr(1, end == std::string::npos ? std::string::npos : end - 1);
}

} // namespace

std::optional<FastaRecords> openDatabaseRecords(const std::string& path) {
    errno = 0;
    std::optional<FastaRecords> records = FastaRecords::open(path);
    if (!records && errno == ENOMEM)
        throw std::bad_alloc();
    return records;
}

std::string databaseLayoutProblem(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "it cannot be opened: " + std::string(std::strerror(errno));
    if (isGzipFile(path))
        return "it is gzip-compressed: unpack it first (gunzip -k " + path + ")";
    std::string line, record;
    long number = 0;
    long headerLine = 0;
    long lineBases = 0;   // of the record's first line
    long bases = 0;       // of the record so far
    bool shorter = false; // the record's line before was shorter than its first: it must be the last
    long shorterLine = 0; // and its number
    const auto ended = [&]() -> std::string {
        if (!record.empty() && bases == 0)
            return "its record '" + record + "' (line " + std::to_string(headerLine) + ") holds no bases";
        return "";
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (number == 1 && (line.empty() || line[0] != '>'))
            return "its first line is not a FASTA header (it does not begin with '>')";
        if (line[0] == '>') {
            if (const std::string empty = ended(); !empty.empty())
                return empty;
            record = recordName(line);
            headerLine = number;
            lineBases = bases = 0;
            shorter = false;
            continue;
        }
        const long length = static_cast<long>(line.size());
        if (shorter)
            return "its lines differ in length: line " + std::to_string(shorterLine) + " of record '" +
                   record + "' holds fewer bases than the lines before it but is not the record's last" +
                   REWRAP;
        if (lineBases == 0) {
            lineBases = length;
        } else if (length > lineBases) {
            return "its lines differ in length: line " + std::to_string(number) + " holds " +
                   std::to_string(length) + " bases, the lines before it in record '" + record + "' " +
                   std::to_string(lineBases) + REWRAP;
        } else if (length < lineBases) {
            shorter = true;
            shorterLine = number;
        }
        bases += length;
    }
    if (const std::string empty = ended(); !empty.empty())
        return empty;
    return "it is not FASTA whose records each keep one line length (the last line may be shorter)";
}
