// The records of a FASTA file of many sequences (a genome), each read in part by seeking, through the
// ".fai" index samtools writes: the BLAST database's sequences, by their place in the file.
#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/config/mapped_file.h"
#include "core/sequence/fasta_index.h"

// The header lines of a file's records by name: a record is found by its name, so two of one name would
// leave the second unreachable and every reader taking the first without a word.
class UniqueRecordNames {
public:
    // False, with why naming the name and both header lines (1-based), when an earlier record has it.
    bool add(const std::string& name, long headerLine, std::string& why);

private:
    std::unordered_map<std::string, long> headerLines;
};

// The index of every record of a FASTA text whose records each keep one line length (the last line of a
// record may be shorter) and one line end, each of its own name; nothing, with why saying what is wrong
// and at which line, for any other text.
[[nodiscard]] std::optional<std::vector<FastaIndex>> indexFastaRecords(std::istream& in, std::string& why);

class FastaRecords {
public:
    // The records of the FASTA file at path: its ".fai" beside it when that was built from the file as it
    // is now and fits its size, else one built now (written beside it when the folder allows, else kept in
    // memory). Nothing when the file cannot be read, its layout cannot be indexed or two of its records
    // share a name, with why saying which (without the file's name): missing, gzip-compressed, no header
    // line, the name and both header lines, the line that breaks the layout.
    static std::optional<FastaRecords> open(const std::string& path, std::string& why);
    // As above, for a reader to whom why does not matter: a file an earlier step opened.
    static std::optional<FastaRecords> open(const std::string& path);

    const std::string& path() const { return filePath; }
    std::size_t size() const { return records.size(); }
    // The place (0-based) of the first record named name (its header's first word); nothing when no
    // record is named so.
    std::optional<long> find(const std::string& name) const;
    // The index line of record (0-based), which must be there: its name and length.
    const FastaIndex& index(long record) const { return records.at(static_cast<std::size_t>(record)); }
    // The bases of record (0-based) from position from to position to (1-based, inclusive); shorter where
    // the record ends, empty for a record that is not there. Copies of the records share one mapping of
    // the file, which threads may read at once.
    std::string bases(long record, long from, long to) const;

private:
    std::string filePath;
    std::shared_ptr<const MappedFile> file;
    std::vector<FastaIndex> records;
};
