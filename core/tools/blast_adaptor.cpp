// Searches one primer with BLAST and reads the alignment lines of its report as hits.
#include "core/tools/blast_adaptor.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <regex.h>

#include "core/system/shell_command.h"
#include "core/text/int_conversion.h"
#include "core/text/progress_hook.h"
#include "core/text/text_utils.h"
#include "core/tools/run_failure.h"
#include "core/tools/working_file.h"

const char* const QUERY_LINE = "QUERY[ ]+[0-9]+[ ]+[agct-]+[ ]+[0-9]+";
const char* const ALIGNMENT_LINE = "[0-9]+[ ]+[agct-]+[ ]+[0-9]+";

namespace {

// A POSIX extended pattern compiled once and matched against many lines: a report of a repetitive primer
// has tens of thousands of lines, and compiling costs far more than matching.
class CompiledPattern {
public:
    explicit CompiledPattern(const char* pattern) : valid_(regcomp(&compiled_, pattern, REG_EXTENDED) == 0) {}
    ~CompiledPattern() {
        if (valid_)
            regfree(&compiled_);
    }
    CompiledPattern(const CompiledPattern&) = delete;
    CompiledPattern& operator=(const CompiledPattern&) = delete;

    // The leftmost match; start -1 when none or when the pattern did not compile.
    pregMatch match(const std::string& text) const {
        pregMatch result;
        regmatch_t found[1];
        if (valid_ && regexec(&compiled_, text.c_str(), 1, found, 0) == 0) {
            result.start = found[0].rm_so;
            result.end = found[0].rm_eo;
            result.text = text.substr(found[0].rm_so, found[0].rm_eo - found[0].rm_so);
        }
        return result;
    }

private:
    regex_t compiled_;
    bool valid_;
};

// Whether the command's text holds option as a word of its own.
bool namesOption(const std::string& command, const std::string& option) {
    for (const std::string& word : str_split(command, " \t"))
        if (word == option)
            return true;
    return false;
}

} // namespace

pregMatch blastHitOf(const pregMatch& match) {
    std::vector<std::string> tokens = str_split(match.text, " ");
    const std::size_t n = tokens.size();
    pregMatch hit;
    hit.start = intOf(tokens[n - 3]);
    hit.text = tokens[n - 2];
    hit.end = intOf(tokens[n - 1]);
    return hit;
}

pregMatch pregMatchOnce(const std::string& text, const std::string& pattern) {
    return CompiledPattern(pattern.c_str()).match(text);
}

hitRecordSet readBlastReport(std::istream& report) {
    const CompiledPattern queryLine(QUERY_LINE);
    const CompiledPattern alignmentLine(ALIGNMENT_LINE);
    hitRecordSet set;
    bool querySeen = false;
    std::string line;
    while (std::getline(report, line)) {
        pregMatch match = (querySeen ? alignmentLine : queryLine).match(line);
        if (match.start < 0)
            continue;
        querySeen = true;
        pregMatch hit = blastHitOf(match);
        set.hits.emplace(hit.start, hit);
    }
    return set;
}

void echoHits(const hitRecordSet& hits, std::ostream& out) {
    for (const auto& entry : hits.hits)
        out << entry.second.start << "->" << entry.second.end << ":" << entry.second.text << "\n";
}

CommandLine blastCommand(const std::string& program, const std::string& queryPath,
                         const std::string& reportPath, const std::string& database, int threads) {
    CommandLine command(program,
                        {"-p", "blastn", "-i", queryPath, "-o", reportPath, "-d", database, "-m", "5"});
    // The user's own "-a" stands: a later one would override it.
    if (!namesOption(program, "-a")) {
        command.arguments.push_back("-a");
        command.arguments.push_back(std::to_string(threads));
    }
    return command;
}

hitRecordSet blast(const std::string& queryName, const std::string& program, const std::string& queryDir,
                   const std::string& outputDir, const std::string& database, const std::string& sequence,
                   bool echo, int threads) {
    const std::string queryPath = queryDir + "/" + queryName + ".in";
    const std::string reportPath = outputDir + "/" + queryName + ".out";
    writeWorkingFile("write the BLAST query file", queryPath, ">" + queryName + "\n" + sequence);

    // A failed search must not leave the previous primer's report to be read as this one's.
    std::remove(reportPath.c_str());
    const std::string name = "BLAST (" + program + ")";
    CommandResult run = runCommand(blastCommand(program, queryPath, reportPath, database, threads), name);
    if (!run.ok())
        throw RunFailure(run.failure + " searching " + sequence + " in " + database);

    std::ifstream report(reportPath);
    if (!report)
        throw RunFailure(name + " wrote no report " + reportPath);
    hitRecordSet hits = readBlastReport(report);
    if (echo)
        echoHits(hits, runEcho());
    return hits;
}
