// Finds the BLAST database a search names and indexes a FASTA file when its index is missing or was built
// from another content of the file, keeping beside it the record of the file it was built from.
#pragma once

#include <functional>
#include <string>

// A line for the user (what is rebuilt and why, a warning), without the program's name.
using DatabaseNotice = std::function<void(const std::string& line)>;

// Makes the database ready to search: a FASTA file is indexed with makeblastdb on first use and again when
// its content differs from what its index was built from (its size, times or inode differ and its hash
// does too); a touch or a move only brings the record up to date. Runs side by side index it once. False,
// with error naming the database and what failed, otherwise, also where a stale index cannot be rebuilt.
[[nodiscard]] bool prepareDatabase(const std::string& database, const DatabaseNotice& notice,
                                   std::string& error);
