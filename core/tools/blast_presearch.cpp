// All distinct primers of a run searched by one BLAST call, to fill the BLAST command's cache.
#include "core/tools/blast_presearch.h"

#include <cstdio>
#include <filesystem>

#include "core/config/file_names.h"
#include "core/system/fresh_file.h"
#include "core/text/progress_hook.h"
#include "core/tools/blast_adaptor.h"
#include "core/tools/run_failure.h"

PrimersAtOnce::PrimersAtOnce(const SearchPlace& place, const std::vector<std::string>& sequences) {
    if (sequences.size() < 2)
        return;
    const std::string prefix = place.folder + "/" + place.queryName;
    const std::string queryPath = prefix + fileName::BATCH_QUERY_SUFFIX;
    std::string query, error;
    for (std::size_t i = 0; i < sequences.size(); ++i)
        query += ">" + place.queryName + std::to_string(i + 1) + "\n" + sequences[i] + "\n";
    if (!writeFreshFile(queryPath, query, error)) {
        pipelineNotice("warning: " + error + ": each primer is searched alone");
        return;
    }
    pipelineProgressMessage("searching " + std::to_string(sequences.size()) + " primers at once");
    reportPath = prefix + fileName::BATCH_REPORT_SUFFIX;
    // The thread only starts the command and waits for it: the progress hooks stay with the caller.
    run = std::async(
        std::launch::async,
        [command = blastCommand(place.program, queryPath, reportPath, place.database, place.threads),
         name = "BLAST (" + place.program + ")"] { return runCommand(command, name); });
}

PrimersAtOnce::~PrimersAtOnce() {
    if (!run.valid())
        return;
    try {
        waitAndClean();
    } catch (...) { // the failure that is leaving is the one to tell
    }
}

CommandResult PrimersAtOnce::waitAndClean() {
    const CommandResult result = run.get();
    // Each primer's own call reads its own report: the batch's is not needed, and may be large.
    for (const std::string& unread : {reportPath, reportPath + fileName::ALIGNMENTS_SUFFIX})
        std::remove(unread.c_str());
    return result;
}

void PrimersAtOnce::finish() {
    if (!run.valid())
        return;
    const CommandResult result = waitAndClean();
    if (!result.ok())
        throw RunFailure("the search of all primers at once failed: " + result.failure);
}

void forgetBatchedSearches(const SearchPlace& place) {
    std::error_code ignored;
    std::filesystem::remove_all(place.folder + "/" + fileName::SEARCH_CACHE_FOLDER, ignored);
}
