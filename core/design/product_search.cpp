// The search for where the run's primers bind, kept apart from the scoring searches.
#include "core/design/product_search.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/config/file_names.h"
#include "core/sequence/alignment_file.h"
#include "core/system/fresh_file.h"
#include "core/system/shell_command.h"
#include "core/text/progress_hook.h"
#include "core/tools/blast_adaptor.h"
#include "core/tools/run_failure.h"

namespace {

const char* const SEARCH = "the search for where the primers bind";
const char* const UNKNOWN_SITES = ": where the primers bind stays unknown";

// Alignments that are there but do not read are a broken search, not a missing feature of the command.
std::optional<std::vector<std::vector<QueryAlignment>>> readAlignmentsOfQueries(const std::string& path,
                                                                                std::size_t queries) {
    std::ifstream in(path);
    if (!in) {
        pipelineNotice("warning: the BLAST command left no alignments file " + path + UNKNOWN_SITES);
        return std::nullopt;
    }
    std::vector<QueryAlignment> alignments;
    std::string error;
    if (!readAlignments(in, alignments, error))
        throw RunFailure(std::string(SEARCH) + " failed: its alignments " + path + " do not read (" + error +
                         ")");
    std::vector<std::vector<QueryAlignment>> byQuery(queries);
    for (QueryAlignment& alignment : alignments) {
        if (alignment.query >= static_cast<long>(queries))
            throw RunFailure(std::string(SEARCH) + " failed: its alignments " + path + " name query " +
                             std::to_string(alignment.query + 1) + " of " + std::to_string(queries));
        byQuery[alignment.query].push_back(std::move(alignment));
    }
    return byQuery;
}

} // namespace

std::optional<std::vector<std::vector<QueryAlignment>>>
searchWhereQueriesBind(const SearchPlace& place, const std::string& options,
                       const std::vector<std::string>& queries) {
    // A folder of its own: the BLAST command keeps what a search of several queries found beside their
    // query file, and this search must not crowd out what the scoring searches kept.
    const std::string folder = place.folder + "/" + fileName::PRODUCT_SEARCH_FOLDER;
    // Made only inside an existing BLAST folder: a missing one is the run's to report. A link there is no
    // folder of the run's: the query file would be written wherever it leads.
    std::string error;
    if (!makeWorkingFolder(folder, error)) {
        pipelineNotice("warning: " + error + UNKNOWN_SITES);
        return std::nullopt;
    }
    const std::string prefix = folder + "/" + place.queryName;
    const std::string queryPath = prefix + fileName::PRODUCT_QUERY_SUFFIX;
    const std::string reportPath = prefix + fileName::PRODUCT_REPORT_SUFFIX;
    const std::string alignmentsPath = reportPath + fileName::ALIGNMENTS_SUFFIX;
    std::string query;
    for (std::size_t i = 0; i < queries.size(); ++i)
        query += ">" + place.queryName + std::to_string(i + 1) + "\n" + queries[i] + "\n";
    if (!writeFreshFile(queryPath, query, error)) {
        pipelineNotice("warning: " + error + UNKNOWN_SITES);
        return std::nullopt;
    }
    // An earlier run's alignments must not pass for this run's.
    std::remove(alignmentsPath.c_str());
    const std::string command = options.empty() ? place.program : place.program + " " + options;
    const CommandResult run =
        runCommand(blastCommand(command, queryPath, reportPath, place.database, place.threads),
                   "BLAST (" + command + ")");
    // The report may be large and nothing reads it: the alignments file says all the prediction needs.
    std::remove(reportPath.c_str());
    if (!run.ok())
        throw RunFailure(std::string(SEARCH) + " failed: " + run.failure);
    auto alignments = readAlignmentsOfQueries(alignmentsPath, queries.size());
    std::remove(alignmentsPath.c_str());
    // Never asked for again: each run searches all its primers at once.
    std::error_code failure;
    std::filesystem::remove_all(folder + "/" + fileName::SEARCH_CACHE_FOLDER, failure);
    return alignments;
}
