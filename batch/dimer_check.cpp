// Primer dimers by ntthal: its interactive mode answers many pairs in one process.
#include "batch/dimer_check.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "core/system/file_text.h"
#include "core/system/fresh_file.h"
#include "core/system/shell_command.h"

namespace {

// Text each answer must begin with: parsing stops with an error at a non-empty line that lacks it
// where an answer is expected.
const char* const ANSWER_START = "Calculated thermodynamical parameters for dimer:";
const char* const PROGRAM = "ntthal";

std::string capitals(std::string bases) {
    // toupper is undefined for a negative char, hence the cast.
    for (char& c : bases)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return bases;
}

// The strand two aligned lines spell, one base a column from either line, gaps and blanks left out.
std::string strandOf(const std::string& a, const std::string& b) {
    // An alignment splits a strand over two lines, each column's base on one of them: "AC  T" over
    // "  GG " spells ACGGT.
    std::string strand;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        for (const std::string* line : {&a, &b})
            if (i < line->size() && std::isalpha(static_cast<unsigned char>((*line)[i])))
                strand.push_back((*line)[i]);
    return strand;
}

// The text after "SEQ\t" or "STR\t", or nothing when the line is not such a line.
std::optional<std::string> alignmentRow(const std::string& line, const std::string& tag) {
    // The tab is compared too, so a longer tag does not match; a line shorter than the tag simply
    // compares unequal.
    if (line.compare(0, tag.size() + 1, tag + "\t") != 0)
        return std::nullopt;
    return line.substr(tag.size() + 1);
}

} // namespace

std::string ntthalInput(const std::vector<DimerQuery>& queries) {
    std::string text;
    for (const DimerQuery& query : queries)
        text += capitals(query.primer) + "," + capitals(query.partner) + "\n";
    return text;
}

bool parseNtthalAnswers(const std::string& text, const std::vector<DimerQuery>& queries,
                        std::vector<std::optional<double>>& deltaG, std::string& error) {
    // One slot a query, empty until an answer is matched to it; skipped queries and those after
    // the last answer stay empty.
    deltaG.assign(queries.size(), std::nullopt);
    std::istringstream in(text);
    std::string line;
    // First query not yet answered. It only moves forward, so answers must come in the order of
    // the queries.
    std::size_t next = 0;
    long lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty())
            continue;
        const std::size_t at = line.find("dG = ");
        if (line.rfind(ANSWER_START, 0) != 0 || at == std::string::npos) {
            error = "unexpected line " + std::to_string(lineNumber) + " of ntthal's answer: '" + line + "'";
            return false;
        }
        char* end = nullptr;
        const double calories = std::strtod(line.c_str() + at + 5, &end);
        std::string rows[4];
        const char* const tags[4] = {"SEQ", "SEQ", "STR", "STR"};
        for (int i = 0; i < 4; ++i) {
            std::optional<std::string> row;
            if (!std::getline(in, line) || !(row = alignmentRow(line, tags[i]))) {
                error = "ntthal's answer ending at line " + std::to_string(lineNumber + i + 1) +
                        " lacks its alignment";
                return false;
            }
            rows[i] = *row;
        }
        lineNumber += 4;
        const std::string primer = strandOf(rows[0], rows[1]);
        std::string partner = strandOf(rows[2], rows[3]);
        // The alignment shows the partner running opposite to the primer, so it is turned round
        // before it is compared with the query.
        std::reverse(partner.begin(), partner.end());
        // Queries without a structure get no answer: skip them, in order.
        while (next < queries.size() &&
               (capitals(queries[next].primer) != primer || capitals(queries[next].partner) != partner))
            ++next;
        if (next == queries.size() || end == line.c_str() + at + 5) {
            error = "ntthal's answer at line " + std::to_string(lineNumber - 4) + " (" + primer + " with " +
                    partner + ") answers none of the queries left";
            return false;
        }
        // ntthal gives cal/mol: -6500 is stored as -6.5. Moving next on keeps a repeated query
        // from taking the same answer twice.
        deltaG[next++] = calories / 1000.0;
    }
    return true;
}

bool checkDimers(const std::string& command, const std::vector<DimerQuery>& queries, int jobs,
                 const std::string& tempFolder, std::vector<std::optional<double>>& deltaG,
                 std::string& error) {
    deltaG.clear();
    if (queries.empty())
        return true;
    // A jobs value below 1 counts as 1, and no process is left without a query.
    const std::size_t parts = std::min<std::size_t>(std::max(jobs, 1), queries.size());
    // Rounded up, which can make fewer chunks than parts: 5 queries in 4 parts give size 2 and
    // three chunks of 2, 2 and 1. The loops below therefore count chunks.
    const std::size_t size = (queries.size() + parts - 1) / parts;
    std::vector<std::vector<DimerQuery>> chunks;
    for (std::size_t from = 0; from < queries.size(); from += size)
        chunks.emplace_back(queries.begin() + static_cast<long>(from),
                            queries.begin() + static_cast<long>(std::min(from + size, queries.size())));
    std::vector<CommandLine> commands;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        CommandLine line(command, {"-i", "-a", "END1"});
        // The names differ only by chunk number, so calls running at once need different temporary
        // folders.
        const std::string stem = tempFolder + "/dimers-" + std::to_string(i);
        line.inputFile = stem + ".in";
        line.outputFile = stem + ".out";
        line.errorFile = stem + ".err";
        if (!writeFreshFile(line.inputFile, ntthalInput(chunks[i]), error))
            return false;
        commands.push_back(line);
    }
    // Sized before the threads start: each writes only its own element, so no lock is needed.
    std::vector<CommandResult> results(chunks.size());
    std::vector<std::thread> running;
    for (std::size_t i = 0; i < chunks.size(); ++i)
        running.emplace_back([&, i] { results[i] = runCommand(commands[i], PROGRAM); });
    // Every thread must be joined before the results are read, and before the vector goes:
    // destroying a joinable thread ends the program.
    for (std::thread& thread : running)
        thread.join();
    bool ok = true;
    // Chunks are read in query order, whichever process ended first, so the joined answers line up
    // with the queries.
    for (std::size_t i = 0; i < chunks.size() && ok; ++i) {
        std::vector<std::optional<double>> answers;
        if (!results[i].ok()) {
            const std::string said = fileText(commands[i].errorFile);
            error = results[i].failure + " (command '" + command + "')" + (said.empty() ? "" : ": " + said);
            ok = false;
        } else if (!parseNtthalAnswers(fileText(commands[i].outputFile), chunks[i], answers, error)) {
            error += " (" + commands[i].outputFile + ")";
            ok = false;
        }
        // Runs for a failed chunk as well, so deltaG may be partial when false is returned.
        deltaG.insert(deltaG.end(), answers.begin(), answers.end());
    }
    // After a failure the files stay, among them the output file that a parse error names.
    if (ok)
        for (const CommandLine& line : commands)
            for (const std::string& path : {line.inputFile, line.outputFile, line.errorFile})
                std::remove(path.c_str());
    return ok;
}
