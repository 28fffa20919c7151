// A FASTA database's bases read through a .fai index, and why they cannot be, in words a user can act on.
#pragma once

#include <optional>
#include <string>

#include "core/sequence/fasta_records.h"

// The records of the FASTA database at path, its bases mapped; nothing when they cannot be read that way,
// with why saying what keeps them (FastaRecords::open: it cannot be opened, it is gzip-compressed, it has no
// header line, a record holds no bases, two records share a name, its lines differ in length, naming the
// line). Throws std::bad_alloc when the mapping finds no address space left: that is no fault of the file's.
std::optional<FastaRecords> openDatabaseRecords(const std::string& path, std::string& why);
