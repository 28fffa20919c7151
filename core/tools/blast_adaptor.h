// Searches one primer with BLAST and reads the alignment lines of its report as hits.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "core/sequence/hit_records.h"
#include "core/system/shell_command.h"

// How BLAST is called for the primers: its working folder, the query's file name, its command, whether all
// primers are searched at once first, whether its answer is echoed, and the cores a search alone may take.
struct BlastCall {
    std::string folder;
    std::string queryName;
    std::string program;
    bool batchSearch = false;
    bool echo = false;
    int threads = 1;
};

// The two line shapes of a legacy "-m 5" report: the query's line, and any alignment line after it.
extern const char* const QUERY_LINE;
extern const char* const ALIGNMENT_LINE;

// The leftmost match of a POSIX extended regular expression; start -1 when none (or a bad pattern).
pregMatch pregMatchOnce(const std::string& text, const std::string& pattern);
// The hit an alignment line's matched text stands for: its first number, its bases and its last number.
pregMatch blastHitOf(const pregMatch& match);
// The hits of a legacy "-m 5" report: the QUERY line and every alignment line after it.
hitRecordSet readBlastReport(std::istream& report);
void echoHits(const hitRecordSet& hits, std::ostream& out);

// The legacy blastall command line of a search: the configured program, then blastn on the query file
// against the database, report in "-m 5" form, on threads threads ("-a") unless the program names its own.
CommandLine blastCommand(const std::string& program, const std::string& queryPath,
                         const std::string& reportPath, const std::string& database, int threads);
// Writes the query, runs BLAST and reads its report. Throws RunFailure when a file cannot be used, BLAST
// fails or writes no report.
hitRecordSet blast(const std::string& queryName, const std::string& program, const std::string& queryDir,
                   const std::string& outputDir, const std::string& database, const std::string& sequence,
                   bool echo, int threads);
