// The records of a many-sequence FASTA file through a multi-line ".fai" index.
#include "core/sequence/fasta_records.h"

#include <filesystem>
#include <sstream>

#include "core/sequence/fasta_index_store.h"

namespace fs = std::filesystem;

namespace {

const long long LONG_STRETCH = 1 << 20;

// A saved index fits when its last record ends where the file does, give or take the empty lines a file
// may end with.
bool indexesFitSize(const std::vector<FastaIndex>& records, const std::string& path) {
    std::error_code failure;
    const auto size = static_cast<long long>(fs::file_size(path, failure));
    if (failure || records.empty())
        return false;
    const long long trailing = size - records.back().fileSize(true);
    return size == records.back().fileSize(false) || (trailing >= 0 && trailing <= 4);
}

} // namespace

std::optional<std::vector<FastaIndex>> indexFastaRecords(std::istream& in) {
    std::vector<FastaIndex> records;
    long long at = 0;    // the byte where the next line starts
    bool short_ = false; // the record's last line came: only a header may follow
    for (std::string line; std::getline(in, line);) {
        const bool ended = !in.eof();
        const long long bytes = static_cast<long long>(line.size()) + (ended ? 1 : 0);
        if (!line.empty() && line[0] == '>') {
            if (!records.empty() && records.back().length == 0)
                return std::nullopt;
            FastaIndex record;
            std::string header = line;
            if (!header.empty() && header.back() == '\r')
                header.pop_back();
            record.name = recordNameOf(header);
            record.offset = at + bytes;
            records.push_back(record);
            short_ = false;
            at += bytes;
            continue;
        }
        const bool crlf = !line.empty() && line.back() == '\r';
        const long long bases = static_cast<long long>(line.size()) - (crlf ? 1 : 0);
        if (bases == 0 && !records.empty() && records.back().length > 0) {
            // Empty lines may end a record (many files end so); bases may not follow them.
            short_ = true;
            at += bytes;
            continue;
        }
        if (records.empty() || bases == 0 || short_ || line.find('\r') < static_cast<std::size_t>(bases))
            return std::nullopt;
        FastaIndex& record = records.back();
        const long long lineBytes = bases + (crlf ? 2 : 1);
        if (record.lineBases == 0) {
            record.lineBases = bases;
            record.lineBytes = lineBytes;
        } else if (bases > record.lineBases ||
                   (ended && lineBytes - bases != record.lineBytes - record.lineBases)) {
            return std::nullopt;
        }
        short_ = bases < record.lineBases || !ended;
        record.length += bases;
        at += bytes;
    }
    if (records.empty() || records.back().length == 0)
        return std::nullopt;
    return records;
}

std::optional<FastaRecords> FastaRecords::open(const std::string& path) {
    FastaRecords opened;
    opened.file = MappedFile::open(path);
    if (!opened.file)
        return std::nullopt;
    const FastaIndexUse use{indexFastaRecords, indexesFitSize, true};
    std::optional<std::vector<FastaIndex>> records = checkedFastaIndex(path, use);
    if (!records)
        return std::nullopt;
    opened.filePath = path;
    opened.records = std::move(*records);
    return opened;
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
