// A FASTA database's bases read through a .fai index, and why they cannot be, in words a user can act on:
// asked only once reading them failed.
#pragma once

#include <optional>
#include <string>

#include "core/sequence/fasta_records.h"

// The records of the FASTA database at path, its bases mapped; nothing when they cannot be read that way.
// Throws std::bad_alloc when the mapping finds no address space left: that is no fault of the file's.
std::optional<FastaRecords> openDatabaseRecords(const std::string& path);

// The first thing of the file at path that keeps its bases from being read by place: it cannot be opened,
// it is gzip-compressed, it has no header line, a record holds no bases, or its lines differ in length
// (naming the line); a general reason when none of these is found.
std::string databaseLayoutProblem(const std::string& path);
