// The alignments of a query file's queries as the BLAST layer leaves them beside its report, for what the
// "-m 5" report does not say plainly: which query, which subject, which strand, and the bases on both sides.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "core/sequence/binding_site.h"

// A header line, then one line an alignment: query ordinal, subject ordinal, query start and end, subject
// start and end, query bases, subject bases, tab-separated.
void writeAlignments(std::ostream& out, const std::vector<QueryAlignment>& alignments);
// False, with error naming the line and what is wrong, on another header or a line that does not read.
[[nodiscard]] bool readAlignments(std::istream& in, std::vector<QueryAlignment>& alignments,
                                  std::string& error);
