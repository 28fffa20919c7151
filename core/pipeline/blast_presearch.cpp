// All distinct primers of a run searched by one BLAST call, to fill the BLAST command's cache.
#include "core/pipeline/blast_presearch.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/config/file_names.h"
#include "core/pipeline/blast_adaptor.h"
#include "core/pipeline/run_failure.h"
#include "core/pipeline/shell_command.h"
#include "core/text/progress_hook.h"

// Writes the sequences into one query file, runs the BLAST command over it and throws the reports
// away, because what matters is the cache the command fills. The files are named from the place's
// folder and query name, so two runs sharing both would overwrite each other's.
// forgetBatchedSearches deletes the cache folder under the same place.
void searchPrimersAtOnce(const SearchPlace& place, const std::vector<std::string>& sequences) {
    if (sequences.size() < 2)
        return;
    const std::string prefix = place.folder + "/" + place.queryName;
    const std::string queryPath = prefix + fileName::BATCH_QUERY_SUFFIX;
    const std::string reportPath = prefix + fileName::BATCH_REPORT_SUFFIX;
    {
        // The inner block closes the file before BLAST opens it.
        std::ofstream query(queryPath, std::ios::trunc);
        // Records are numbered from 1: with query name snp the second header is ">snp2".
        for (std::size_t i = 0; i < sequences.size(); ++i)
            query << ">" << place.queryName << i + 1 << "\n" << sequences[i] << "\n";
        if (!query.flush()) {
            pipelineNotice("warning: cannot write the batch query file " + queryPath +
                           ": each primer is searched alone");
            return;
        }
    }
    pipelineProgressMessage("searching " + std::to_string(sequences.size()) + " primers at once");
    const CommandResult run = runCommand(blastCommand(place.program, queryPath, reportPath, place.database),
                                         "BLAST (" + place.program + ")");
    // Each primer's own call reads its own report: the batch's is not needed, and may be large.
    for (const std::string& unread : {reportPath, reportPath + fileName::ALIGNMENTS_SUFFIX})
        std::remove(unread.c_str());
    // Checked after the reports are removed, so a failed batch leaves none behind either.
    if (!run.ok())
        throw RunFailure("the search of all primers at once failed: " + run.failure);
}

void forgetBatchedSearches(const SearchPlace& place) {
    std::error_code ignored;
    // With the error code passed in, a folder that is missing or cannot be deleted raises no
    // exception.
    std::filesystem::remove_all(place.folder + "/" + fileName::SEARCH_CACHE_FOLDER, ignored);
}
