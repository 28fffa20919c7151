// Finds the BLAST database a search names and indexes a FASTA file when its index is missing or stale.
#pragma once

#include <string>

enum class DatabaseState {
    missing,    // neither a FASTA file nor BLAST index files
    needsIndex, // a FASTA file without index files, or newer than they are
    ready,      // index files (DB.nin, DB.nsq and DB.nhr, or the alias DB.nal) at least as new as the FASTA
};

DatabaseState inspectDatabase(const std::string& database);

// Makes the database ready to search, running makeblastdb when needed. False, with error naming the
// database and what failed, otherwise.
[[nodiscard]] bool prepareDatabase(const std::string& database, std::string& error);
