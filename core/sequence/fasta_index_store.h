// The ".fai" beside a FASTA file and, beside it, the record of the file it was built from: the one way
// every reader of a FASTA file gets its index, so an index of another content is never used, even when
// the file was edited with its size and time kept or replaced by an older copy.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "core/sequence/fasta_index.h"

// How a reader builds the index of a FASTA text, and which saved index it can take.
struct FastaIndexUse {
    // Nothing for a text the reader's index cannot describe, with why saying what is wrong when the reader
    // tells it.
    std::function<std::optional<std::vector<FastaIndex>>(std::istream&, std::string& why)> build;
    // Whether a saved index suits the reader and describes the size of the file at path.
    std::function<bool(const std::vector<FastaIndex>&, const std::string& path)> fits;
    // Where no index can be written beside the file: build one in memory (true), or go without (false).
    bool buildUnsaved = true;
};

// The index of the FASTA file at path: the ".fai" beside it when its record says it was built from the
// file as it is now (after a touch or a move, the record is brought up to date and the index kept); else one
// built now, with the hash of the bytes it was built from, and written beside it with its record, each in
// one step. A file changed since its index was built is named on standard error. Nothing when the file
// cannot be read or indexed, with why saying so, or when no index can be written and use.buildUnsaved is
// false (why then stays empty: the reader goes without).
std::optional<std::vector<FastaIndex>> checkedFastaIndex(const std::string& path, const FastaIndexUse& use,
                                                         std::string& why);

// The XXH3 hash of the FASTA file's content, as contentHashOf gives it: the one the record beside its index
// holds while the file's size, times and inode are as recorded (a genome is not read again for it), else
// taken now. Nothing, with error naming the file, when it cannot be read.
[[nodiscard]] std::optional<std::string> fastaContentHash(const std::string& path, std::string& error);
