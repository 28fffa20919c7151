// The records of a many-sequence FASTA file through a multi-line ".fai" index.
#include "core/sequence/fasta_records.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A saved index fits when it was written after the file's last change and its last record ends where the
// file does, give or take the empty lines a file may end with.
bool savedIndexesFit(const std::vector<FastaIndex>& records, const std::string& path, const std::string& saved) {
    std::error_code failure;
    const auto fileTime = fs::last_write_time(path, failure);
    if (failure || records.empty())
        return false;
    const auto savedTime = fs::last_write_time(saved, failure);
    if (failure || savedTime <= fileTime)
        return false;
    const auto size = fs::file_size(path, failure);
    const FastaIndex& last = records.back();
    const long long trailing = static_cast<long long>(size) - last.fileSize(true);
    return !failure && (static_cast<long long>(size) == last.fileSize(false) || (trailing >= 0 && trailing <= 4));
}

void saveIndexes(const std::vector<FastaIndex>& records, const std::string& saved) {
    const std::string temporary = saved + "." + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const FastaIndex& record : records)
            out << formatFastaIndex(record);
        if (!out.flush()) {
            std::remove(temporary.c_str());
            return;
        }
    }
    if (std::rename(temporary.c_str(), saved.c_str()) != 0)
        std::remove(temporary.c_str());
}

} // namespace

std::optional<std::vector<FastaIndex>> parseFastaIndexes(const std::string& text) {
    std::vector<FastaIndex> records;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::optional<FastaIndex> record = parseFastaIndex(line + "\n");
        if (!record)
            return std::nullopt;
        records.push_back(*record);
    }
    return records;
}

std::optional<std::vector<FastaIndex>> indexFastaRecords(std::istream& in) {
    std::vector<FastaIndex> records;
    long long at = 0;   // the byte where the next line starts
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
            record.name = header.substr(1, header.find_first_of(" \t") - 1);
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
        } else if (bases > record.lineBases || (ended && lineBytes - bases != record.lineBytes - record.lineBases)) {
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
    opened.file.open(path, std::ios::binary);
    if (!opened.file)
        return std::nullopt;
    const std::string saved = path + ".fai";
    std::ifstream savedIn(saved, std::ios::binary);
    std::ostringstream text;
    text << savedIn.rdbuf();
    std::optional<std::vector<FastaIndex>> records = parseFastaIndexes(text.str());
    if (!records || !savedIndexesFit(*records, path, saved)) {
        std::ifstream in(path, std::ios::binary);
        records = indexFastaRecords(in);
        if (!records)
            return std::nullopt;
        const fs::path folder = fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
        if (::access(folder.c_str(), W_OK) == 0)
            saveIndexes(*records, saved);
    }
    opened.records = std::move(*records);
    return opened;
}

std::string FastaRecords::bases(long record, long from, long to) {
    if (record < 0 || static_cast<std::size_t>(record) >= records.size() || from < 1 || to < from)
        return "";
    return readIndexedWindow(file, records[record], from - 1, to - from + 1);
}
