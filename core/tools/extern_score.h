// The exchange with the scorer plug-in: hits out through a file, its key/value answer back into the primer.
#pragma once

#include <ostream>
#include <string>

#include "core/sequence/hit_records.h"
#include "core/sequence/primer_data.h"

// Seconds the scorer plug-in may take for one primer when CORE_PLUGIN_TIMEOUT is missing: none, as in a
// settings file from before the limit.
constexpr int DEFAULT_PLUGIN_TIMEOUT = 0;

// How the scorer plug-in is called: its command, the rules it is given, the file it answers in, how long it
// may take and whether each answer is echoed.
struct ScorerCall {
    std::string command;
    std::string method;
    std::string answerFile;                      // empty: refused when the first primer is scored
    int timeoutSeconds = DEFAULT_PLUGIN_TIMEOUT; // for one primer, then the plug-in is stopped; 0: no limit
    bool showAnswers = true;                     // "dumping ..." the answer "end ..." in the run's echo
};

// Where the plug-in finds the hits, relative to the working directory.
extern const char* const PLUGIN_HITS_FILE;

// Writes the hits, runs the plug-in as scorer says and loads its answer into the primer's own score store.
// keepOrientation is 0 for a left primer (hit texts reversed, so each line starts at the 3' end).
// Throws RunFailure when the input cannot be written, the plug-in fails or writes no answer.
void extern_score(Primer_data& primer, hitRecordSet& hits, int keepOrientation, const ScorerCall& scorer);
void write_input_for_extern_score(hitRecordSet& hits, int keepOrientation);
// The hit lines themselves, for any stream.
void writeHitLines(const hitRecordSet& hits, int keepOrientation, std::ostream& out);
void load_output_from_extern_score(Primer_data& primer, const ScorerCall& scorer);
