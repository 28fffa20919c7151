// Reads the query file of a search: FASTA records (or bare sequence lines for one query).
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "compat/blastall/blast_hsp.h"

// Every record, in order. False, with error saying why, when the text holds no sequence or a record
// without one.
[[nodiscard]] bool readQueryRecords(std::istream& in, std::vector<QueryRecord>& queries, std::string& error);
// The one record; false, with error saying why, also when the text holds more than one.
[[nodiscard]] bool readQueryRecord(std::istream& in, QueryRecord& query, std::string& error);
