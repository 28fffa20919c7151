// Reads the query file of a search: FASTA records (or bare sequence lines for one query).
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "compat/blastall/blast_hsp.h"

// Every record, in order. False, with error saying why, when the text holds no sequence or a record
// without one.
[[nodiscard]] bool readQueryRecords(std::istream& in, std::vector<QueryRecord>& queries, std::string& error);
