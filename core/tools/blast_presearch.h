// All distinct primers of a run searched by one BLAST call before each is searched alone: the BLAST
// command (quorlen-blastall) keeps what the batch found, and answers each primer's own call from it.
#pragma once

#include <future>
#include <string>
#include <vector>

#include "core/system/shell_command.h"

// Where the searches of a run happen: the BLAST temporary folder, the query name, command and database, and
// the cores the search may take.
struct SearchPlace {
    std::string folder;
    std::string queryName;
    std::string program;
    std::string database;
    int threads = 1;
};

// The search of all primers at once, running beside the caller from its start until finish(): the caller
// can meanwhile do work of its own that starts no outside program.
class PrimersAtOnce {
public:
    // Writes the sequences as one query file of several records and starts the BLAST command on it. Nothing
    // runs for fewer than two sequences, nor when the query file cannot be written: that is named through
    // the progress hook, and each primer is then searched alone.
    PrimersAtOnce(const SearchPlace& place, const std::vector<std::string>& sequences);
    // A search not finished is waited for (a failure elsewhere is leaving), and its report removed.
    ~PrimersAtOnce();
    PrimersAtOnce(const PrimersAtOnce&) = delete;
    PrimersAtOnce& operator=(const PrimersAtOnce&) = delete;

    // Waits for the command and removes its report. Throws RunFailure when the command failed, as a single
    // primer's search does.
    void finish();

private:
    CommandResult waitAndClean();

    std::string reportPath;
    std::future<CommandResult> run;
};

// Removes what earlier batches left, so that every primer is searched alone.
void forgetBatchedSearches(const SearchPlace& place);
