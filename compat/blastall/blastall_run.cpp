// One legacy blastall run: options in, BLAST+ search, "-m 5" report out.
#include "compat/blastall/blastall_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "compat/blastall/blast_commands.h"
#include "compat/blastall/blast_database.h"
#include "compat/blastall/blast_xml_reader.h"
#include "compat/blastall/blastall_options.h"
#include "compat/blastall/m5_report.h"
#include "compat/blastall/query_record.h"
#include "core/pipeline/temp_file.h"
#include "core/pipeline/shell_command.h"

namespace {

const char* const programName = "quorlen-blastall";

int fail(std::ostream& err, const std::string& message, int status = 1) {
    err << programName << ": " << message << '\n';
    return status;
}

} // namespace

int runBlastall(const std::vector<std::string>& args, std::ostream& err) {
    BlastallOptions options;
    std::string error;
    if (!parseBlastallOptions(args, options, error))
        return fail(err, error, 2);

    // A failed run must not leave an earlier run's report for the reader to take as this one's.
    if (std::remove(options.reportFile.c_str()) != 0 && errno != ENOENT)
        return fail(err,
                    "cannot remove the old report '" + options.reportFile + "': " + std::strerror(errno));

    std::ifstream queryIn(options.queryFile);
    if (!queryIn)
        return fail(err, "cannot open query file '" + options.queryFile + "': " + std::strerror(errno));
    QueryRecord query;
    if (!readQueryRecord(queryIn, query, error))
        return fail(err, "query file '" + options.queryFile + "' " + error);

    if (!prepareDatabase(options.database, error))
        return fail(err, error);

    TempFile xml;
    if (!xml.create("quorlen-blastall-", error))
        return fail(err, error);
    CommandResult search = runCommand(blastnCommand(options, xml.path()), "blastn");
    if (!search.ok())
        return fail(err, search.failure + " searching '" + options.queryFile + "' in database '" +
                             options.database + "'");
    std::ifstream xmlIn(xml.path());
    BlastSearchResult result;
    if (!readBlastXml(xmlIn, result, error))
        return fail(err, "cannot read the output of blastn: " + error);
    result.database = options.database;

    std::ofstream report(options.reportFile);
    if (report)
        writeM5Report(report, query, result);
    report.close();
    if (!report) {
        std::remove(options.reportFile.c_str());
        return fail(err, "cannot write report '" + options.reportFile + "': " + std::strerror(errno));
    }
    return 0;
}
