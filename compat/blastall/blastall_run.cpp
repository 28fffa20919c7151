// One legacy blastall run: options in, BLAST+ search (or what a batch found earlier), "-m 5" report out.
#include "compat/blastall/blastall_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "compat/blastall/blast_commands.h"
#include "compat/blastall/blast_database.h"
#include "compat/blastall/blast_xml_reader.h"
#include "compat/blastall/blastall_options.h"
#include "compat/blastall/m5_report.h"
#include "compat/blastall/query_layout.h"
#include "compat/blastall/query_record.h"
#include "compat/blastall/search_cache.h"
#include "core/config/file_names.h"
#include "core/config/file_text.h"
#include "core/config/fresh_file.h"
#include "core/config/temp_file.h"
#include "core/pipeline/shell_command.h"
#include "core/sequence/alignment_file.h"

namespace {

// Carries one search from command line to finished files, returning an exit status and putting
// failures on err. runBlastall parses the options, clears old output, reads the queries and
// prepares the database, then gets one result per query from the cache or through search. search
// lays the queries out as runs, and searchRun passes each through blastn by way of temporary files
// and puts the answers back by query index. That index ties queries, results and alignments
// together, so results must keep the file's order.
const char* const programName = "quorlen-blastall";

int fail(std::ostream& err, const std::string& message, int status = 1) {
    err << std::string(programName) + ": " + message + "\n";
    return status;
}

// The cache lives beside the query files, in the run's own temporary folder.
SearchCache cacheBeside(const std::string& queryFile) {
    // A bare file name has an empty parent path; without the '.' the joined path would start at
    // the root folder.
    const std::filesystem::path folder = std::filesystem::path(queryFile).parent_path();
    return SearchCache((folder.empty() ? std::string(".") : folder.string()) + "/" +
                       fileName::SEARCH_CACHE_FOLDER);
}

// Runs blastn on one laid-out run and puts each query's result in its place.
bool searchRun(const BlastallOptions& options, const QueryRun& run, std::vector<BlastSearchResult>& results,
               std::ostream& err, std::string& error) {
    TempFile query, xml, messages;
    if (!query.create("quorlen-blastall-query-", error) || !xml.create("quorlen-blastall-", error) ||
        !messages.create("quorlen-blastall-messages-", error))
        return false;
    // Private to its owner, as mkstemp made it.
    if (!writeFreshFile(query.path(), run.fasta, error, S_IRUSR | S_IWUSR)) {
        error = "cannot write the blastn query file: " + error;
        return false;
    }
    BlastallOptions searched = options;
    searched.queryFile = query.path();
    CommandLine command = blastnCommand(searched, xml.path());
    command.errorFile = messages.path();
    const CommandResult ran = runCommand(command, "blastn");
    err << withoutSpacerMessages(fileText(messages.path()));
    if (!ran.ok()) {
        error = ran.failure + " searching '" + options.queryFile + "' in database '" + options.database + "'";
        return false;
    }
    std::ifstream xmlIn(xml.path());
    std::vector<BlastSearchResult> searches;
    if (!readBlastXmlSearches(xmlIn, searches, error)) {
        error = "cannot read the output of blastn: " + error;
        return false;
    }
    if (searches.size() != run.searches) {
        error = "blastn answered " + std::to_string(searches.size()) + " of the " +
                std::to_string(run.searches) + " searches of '" + options.queryFile + "'";
        return false;
    }
    for (std::size_t k = 0; k < run.queries.size(); ++k)
        results[run.queries[k]] = std::move(searches[searchOfQuery(k)]);
    return true;
}

// Searches every query, one result a query in the file's order.
bool search(const BlastallOptions& options, const std::vector<QueryRecord>& queries,
            std::vector<BlastSearchResult>& results, std::ostream& err, std::string& error) {
    results.assign(queries.size(), BlastSearchResult());
    for (const QueryRun& run : layOutQueries(queries)) {
        if (!searchRun(options, run, results, err, error))
            return false;
    }
    return true;
}

bool writeAlignmentsFile(const std::string& path, const std::vector<BlastSearchResult>& results,
                         std::string& error) {
    std::vector<QueryAlignment> alignments;
    std::size_t hsps = 0;
    for (const BlastSearchResult& result : results)
        hsps += result.hsps.size();
    alignments.reserve(hsps);
    for (std::size_t query = 0; query < results.size(); ++query)
        for (const BlastHsp& hsp : results[query].hsps)
            alignments.push_back({hsp.subjectOrdinal, hsp.queryStart, hsp.queryEnd, hsp.subjectStart,
                                  hsp.subjectEnd, hsp.querySeq, hsp.subjectSeq, static_cast<long>(query)});
    std::ostringstream out;
    writeAlignments(out, alignments);
    return writeFreshFile(path, out.str(), error);
}

} // namespace

int runBlastall(const std::vector<std::string>& args, std::ostream& err) {
    BlastallOptions options;
    std::string error;
    if (!parseBlastallOptions(args, options, error))
        return fail(err, error, 2);

    // A failed run must not leave an earlier run's report for the reader to take as this one's.
    const std::string alignmentsFile = options.reportFile + fileName::ALIGNMENTS_SUFFIX;
    for (const std::string& old : {options.reportFile, alignmentsFile})
        if (std::remove(old.c_str()) != 0 && errno != ENOENT)
            return fail(err, "cannot remove the old report '" + old + "': " + std::strerror(errno));

    std::ifstream queryIn(options.queryFile);
    if (!queryIn)
        return fail(err, "cannot open query file '" + options.queryFile + "': " + std::strerror(errno));
    std::vector<QueryRecord> queries;
    if (!readQueryRecords(queryIn, queries, error))
        return fail(err, "query file '" + options.queryFile + "' " + error);

    const DatabaseNotice notice = [&err](const std::string& line) {
        err << std::string(programName) + ": " + line + "\n";
    };
    if (!prepareDatabase(options.database, notice, error))
        return fail(err, error);

    // One query is answered from the cache when a batch has searched its bases with the same tools and
    // options; a file of several queries is one blastn run whose results fill the cache.
    const SearchCache cache = cacheBeside(options.queryFile);
    const std::string tools = searchToolsIdentity(options.database);
    const std::vector<std::string> searchOptions = blastnSearchOptions(options);
    std::vector<BlastSearchResult> results(1);
    const bool batch = queries.size() > 1;
    if (batch || !cache.find(searchKey(tools, searchOptions, queries[0].sequence), results[0])) {
        if (!search(options, queries, results, err, error))
            return fail(err, error);
    }
    if (batch) {
        for (std::size_t i = 0; i < queries.size(); ++i) {
            if (!cache.store(searchKey(tools, searchOptions, queries[i].sequence), results[i], error)) {
                err << std::string(programName) + ": warning: " + error +
                           " (each query will be searched alone)\n";
                break;
            }
        }
        cache.trim();
    }

    // Made afresh, as the alignments: a link at either name is removed, never written through.
    std::ostringstream report;
    for (std::size_t i = 0; i < queries.size(); ++i) {
        results[i].database = options.database;
        writeM5Report(report, queries[i], results[i]);
    }
    if (!writeFreshFile(options.reportFile, report.str(), error)) {
        std::remove(options.reportFile.c_str());
        return fail(err, "cannot write the report: " + error);
    }
    // The alignments beside the report, with what the report leaves out: query, subject and strand.
    if (!writeAlignmentsFile(alignmentsFile, results, error)) {
        std::remove(options.reportFile.c_str());
        return fail(err, "cannot write the alignments: " + error);
    }
    return 0;
}
