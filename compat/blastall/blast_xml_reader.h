// Reads BLAST+'s XML output (-outfmt 5) of a blastn search.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "compat/blastall/blast_hsp.h"

// BLAST+ writes one element a line; only the elements the legacy report needs are read. A subject's
// ordinal comes from its id "gnl|BL_ORD_ID|n" (a database built without parsed ids); other ids give the
// subject's rank in the output instead. False, with error saying what is wrong, on a number that does not
// read, an alignment that does not fit its coordinates or reaches past the query's or the database
// sequence's length the output states, or output that stops early. One result a query (an
// <Iteration>), in the query file's order; output without <Iteration> elements gives one.
[[nodiscard]] bool readBlastXmlSearches(std::istream& in, std::vector<BlastSearchResult>& searches,
                                        std::string& error);
