// All distinct primers of a run searched by one BLAST call before each is searched alone: the BLAST
// command (quorlen-blastall) keeps what the batch found, and answers each primer's own call from it.
#pragma once

#include <string>
#include <vector>

// Where the searches of a run happen: the BLAST temporary folder, the query name, command and database.
struct SearchPlace {
    std::string folder;
    std::string queryName;
    std::string program;
    std::string database;
};

// Writes the sequences as one query file of several records and runs the BLAST command on it. A query
// file that cannot be written is named through the progress hook and each primer is searched alone; a
// command that fails throws RunFailure, as it does for a single primer.
void searchPrimersAtOnce(const SearchPlace& place, const std::vector<std::string>& sequences);
// Removes what earlier batches left, so that every primer is searched alone.
void forgetBatchedSearches(const SearchPlace& place);
