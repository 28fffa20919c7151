// Writes the whole legacy blastall "-m 5" report of one query from what BLAST+ found.
#pragma once

#include <ostream>
#include <string>

#include "compat/blastall/blast_hsp.h"

// A short header, the "Query=" line, the database line, then either the one-line descriptions (one a
// subject, its best piece) and the alignment blocks, or "***** No hits found *****".
void writeM5Report(std::ostream& out, const QueryRecord& query, const BlastSearchResult& result);

// Legacy blastall's way of printing an E-value: "0.0", "3e-08", "0.002", "0.15", "1.6", "10".
std::string formatEvalue(double evalue);
