// The records of a many-sequence FASTA file through a multi-line ".fai" index.
#include "core/sequence/fasta_records.h"

#include <filesystem>
#include <sstream>
#include <unordered_set>

#include "core/sequence/fasta_index_store.h"
#include "core/sequence/fasta_loader.h"

namespace fs = std::filesystem;

namespace {

const long long LONG_STRETCH = 1 << 20;

// What the reader of a layout no index describes can do about it.
const char* const REWRAP = ", so its bases cannot be read through a .fai index: rewrap it to lines of one "
                           "length (e.g. seqkit seq -w 60)";
const char* const OTHER_LINE_END = ", so its bases cannot be read through a .fai index: give all its lines "
                                   "one line end (e.g. dos2unix)";

// A saved index fits when its last record ends where the file does, give or take the empty lines a file
// may end with, and it names each record once: one saved before names were checked, or by samtools, is
// built again, and the build says which name is given twice.
bool indexFits(const std::vector<FastaIndex>& records, const std::string& path) {
    std::error_code failure;
    const auto size = static_cast<long long>(fs::file_size(path, failure));
    if (failure || records.empty())
        return false;
    std::unordered_set<std::string> names;
    for (const FastaIndex& record : records)
        if (!names.insert(record.name).second)
            return false;
    const long long trailing = size - records.back().fileSize(true);
    return size == records.back().fileSize(false) || (trailing >= 0 && trailing <= 4);
}

} // namespace

bool UniqueRecordNames::add(const std::string& name, long headerLine, std::string& why) {
    const auto [earlier, added] = headerLines.emplace(name, headerLine);
    if (!added)
        why = "two of its records are named '" + name + "' (header lines " + std::to_string(earlier->second) +
              " and " + std::to_string(headerLine) + "): rename one";
    return added;
}

std::optional<std::vector<FastaIndex>> indexFastaRecords(std::istream& in, std::string& why) {
    std::vector<FastaIndex> records;
    std::vector<long> headerLines; // of each record, 1-based
    UniqueRecordNames names;
    long long at = 0;    // the byte where the next line starts
    long lineNumber = 0; // of the line just read, 1-based
    bool short_ = false; // the record's last line came: only a header may follow
    long shortLine = 0;  // the line that made it so, or the empty line after it
    const auto refused = [&why](const std::string& what) {
        why = what;
        return std::nullopt;
    };
    const auto withoutBases = [&]() {
        return refused("its record '" + records.back().name + "' (line " +
                       std::to_string(headerLines.back()) + ") holds no bases");
    };
    const auto ofRecord = [&records]() { return " of record '" + records.back().name + "'"; };
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const bool ended = !in.eof();
        const long long bytes = static_cast<long long>(line.size()) + (ended ? 1 : 0);
        if (!line.empty() && line[0] == '>') {
            if (!records.empty() && records.back().length == 0)
                return withoutBases();
            FastaIndex record;
            std::string header = line;
            if (!header.empty() && header.back() == '\r')
                header.pop_back();
            record.name = recordNameOf(header);
            if (!names.add(record.name, lineNumber, why))
                return std::nullopt;
            record.offset = at + bytes;
            records.push_back(record);
            headerLines.push_back(lineNumber);
            short_ = false;
            at += bytes;
            continue;
        }
        if (records.empty())
            return refused("it holds bases before its first header line");
        const bool crlf = !line.empty() && line.back() == '\r';
        const long long bases = static_cast<long long>(line.size()) - (crlf ? 1 : 0);
        const std::string number = std::to_string(lineNumber);
        if (bases == 0 && records.back().length > 0) {
            // Empty lines may end a record (many files end so); bases may not follow them.
            short_ = true;
            shortLine = lineNumber;
            at += bytes;
            continue;
        }
        if (bases == 0)
            return refused("line " + number + ofRecord() + " is empty" + REWRAP);
        if (short_)
            return refused("its lines differ in length: line " + std::to_string(shortLine) + ofRecord() +
                           " holds fewer bases than the lines before it but is not the record's last" +
                           REWRAP);
        if (line.find('\r') < static_cast<std::size_t>(bases))
            return refused("line " + number + " holds a carriage return inside it" + OTHER_LINE_END);
        FastaIndex& record = records.back();
        const long long lineBytes = bases + (crlf ? 2 : 1);
        if (record.lineBases == 0) {
            record.lineBases = bases;
            record.lineBytes = lineBytes;
        } else if (bases > record.lineBases) {
            return refused("its lines differ in length: line " + number + " holds " + std::to_string(bases) +
                           " bases, the lines before it in record '" + record.name + "' " +
                           std::to_string(record.lineBases) + REWRAP);
        } else if (ended && lineBytes - bases != record.lineBytes - record.lineBases) {
            return refused("line " + number + " ends in another line end than the lines before it" +
                           ofRecord() + OTHER_LINE_END);
        }
        short_ = bases < record.lineBases || !ended;
        shortLine = lineNumber;
        record.length += bases;
        at += bytes;
    }
    if (records.empty())
        return refused("it holds no FASTA record");
    if (records.back().length == 0)
        return withoutBases();
    return records;
}

std::optional<FastaRecords> FastaRecords::open(const std::string& path, std::string& why) {
    FastaRecords opened;
    opened.file = MappedFile::open(path);
    std::optional<std::vector<FastaIndex>> records;
    if (opened.file) {
        const FastaIndexUse use{indexFastaRecords, indexFits, true};
        records = checkedFastaIndex(path, use, why);
    }
    if (!records) {
        // What is wrong with the file as a whole says more than the line where its reading stopped.
        if (const std::string problem = fastaFileProblem(path); !problem.empty())
            why = problem;
        return std::nullopt;
    }
    opened.filePath = path;
    opened.records = std::move(*records);
    return opened;
}

std::optional<FastaRecords> FastaRecords::open(const std::string& path) {
    std::string why;
    return open(path, why);
}

std::optional<long> FastaRecords::find(const std::string& name) const {
    for (std::size_t record = 0; record < records.size(); ++record)
        if (records[record].name == name)
            return static_cast<long>(record);
    return std::nullopt;
}

std::string FastaRecords::bases(long record, long from, long to) const {
    if (record < 0 || static_cast<std::size_t>(record) >= records.size() || from < 1 || to < from)
        return "";
    const FastaIndex& index = records[static_cast<std::size_t>(record)];
    const FileStretch stretch = indexedWindowStretch(index, from - 1, to - from + 1);
    std::string window = stretchBases(file->bytes(), stretch);
    // A long stretch (a chunk of the genome being indexed) is read once: its pages need not stay in this
    // process's memory, which would otherwise come to hold the whole genome.
    if (stretch.bytes >= LONG_STRETCH)
        file->letGo(static_cast<std::size_t>(stretch.first), static_cast<std::size_t>(stretch.bytes));
    return window;
}
