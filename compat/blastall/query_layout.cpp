// Queries laid out for blastn with spacers and a fixed total, so that each query's hits stand alone.
#include "compat/blastall/query_layout.h"

#include <sstream>

namespace {

// Builds the FASTA text of each blastn run and later drops blastn's messages about the filler
// records. Both sides share this title: addSpacer writes it and withoutSpacerMessages looks for
// it, so it must not occur in messages worth keeping.
const char* const SPACER_TITLE = "quorlen-spacer";

void addSpacer(QueryRun& run, std::size_t bases) {
    run.fasta += std::string(">") + SPACER_TITLE + "\n" + std::string(bases, 'N') + "\n";
    ++run.searches;
}

} // namespace

std::vector<QueryRun> layOutQueries(const std::vector<QueryRecord>& queries) {
    std::vector<QueryRun> runs;
    std::size_t used = 0;
    const auto close = [&runs, &used] {
        if (used < RUN_BASES)
            addSpacer(runs.back(), RUN_BASES - used);
    };
    for (std::size_t i = 0; i < queries.size(); ++i) {
        const std::size_t bases = SPACER_BASES + queries[i].sequence.size();
        // A query of 20 bases takes 120 with its spacer, so 50 fill a run exactly and the 51st
        // opens another. One too long for any run gets its own, which close leaves unpadded.
        if (runs.empty() || used + bases > RUN_BASES) {
            if (!runs.empty())
                close();
            runs.emplace_back();
            used = 0;
        }
        QueryRun& run = runs.back();
        addSpacer(run, SPACER_BASES);
        run.fasta += ">query" + std::to_string(i + 1) + "\n" + queries[i].sequence + "\n";
        run.queries.push_back(i);
        ++run.searches;
        used += bases;
    }
    if (!runs.empty())
        close();
    return runs;
}

std::string withoutSpacerMessages(const std::string& messages) {
    std::istringstream lines(messages);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.find(SPACER_TITLE) == std::string::npos && !line.empty())
            kept += line + "\n";
    }
    return kept;
}
