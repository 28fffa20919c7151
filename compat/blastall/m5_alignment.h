// Lays out BLAST pieces as legacy blastall's "-m 5" alignment blocks: query-anchored, no identities,
// blunt ends.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "compat/blastall/blast_hsp.h"

// Writes blocks of 60 query columns, each followed by a blank line: the QUERY line over the part of the
// query that some piece covers (a block no piece reaches is left out), then one line a piece (label = subject
// ordinal) in order of query start, longer pieces first on ties, then BLAST's order. Subject insertions go on
// three lines under their piece. Each piece's aligned strings must agree with its coordinates and neither may
// start with a gap.
void writeM5Alignments(std::ostream& out, const std::string& querySequence,
                       const std::vector<BlastHsp>& hsps);
