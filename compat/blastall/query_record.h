// Reads the query file of a search: one FASTA record (or bare sequence lines).
#pragma once

#include <istream>
#include <string>

#include "compat/blastall/blast_hsp.h"

// False, with error saying why, when the text holds no sequence or more than one record.
[[nodiscard]] bool readQueryRecord(std::istream& in, QueryRecord& query, std::string& error);
