// The combined pairs, the combined assays and the summary of a batch.
#include "batch/batch_report.h"

#include <sstream>

#include "core/report/json_export.h"
#include "core/report/order_sheet.h"
#include "core/report/pair_export.h"

// Turns a batch's SNP list and its results into text: tables of pairs and assays, one JSON
// document, a summary and warning lines for the log. Each function walks the list in input order
// and looks results up by stem, so the order of the result map never shows. A SNP without a result
// is left out everywhere but in the summary, which gives it this status. Nothing here writes a
// file; the texts go back to the caller.
const char* const NOT_RUN = "not run";

namespace {

const char* const SUMMARY_HEADER = "line\tsnp_id\tcontig\tposition\tstatus\treason";
const char* const WARNINGS_HEADER = "warnings";
const char* const BAD_LINE = "bad line";
// A warning some SNPs gave names this many of them.
constexpr std::size_t IDS_NAMED = 5;

// A field must not break the table's layout.
std::string field(std::string text) {
    // Each tab or line break becomes one space, so "a<tab>b" turns into "a b" and the column count
    // holds.
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

// A run without warnings gives "0", which tells it from a SNP with no result, whose cell
// summaryText leaves empty.
std::string warningsField(const std::vector<std::string>& warnings) {
    return std::to_string(warnings.size()) + (warnings.empty() ? "" : ": " + field(warnings.front()));
}

// "snp_id" and the columns, then the lines of every SNP's result, its id first, in input order; a failed
// run gives none.
std::string linesOfEverySnp(const SnpList& list, const ResultsByStem& results, const std::string& columns,
                            std::vector<std::string> SnpResult::*lines) {
    // The member pointer picks which lines are copied, pairLines or orderLines. They go out as
    // they are, since their tabs separate columns; only the id passes through field.
    std::ostringstream out;
    out << "snp_id\t" << columns << "\n";
    for (const SnpEntry& snp : list.snps) {
        const auto found = results.find(snp.stem);
        if (found == results.end() || found->second.status == SnpStatus::Failed)
            continue;
        for (const std::string& line : found->second.*lines)
            out << field(snp.id) << "\t" << line << "\n";
    }
    return out.str();
}

} // namespace

std::string combinedPairsText(const SnpList& list, const ResultsByStem& results, bool widens,
                              bool variantsChecked) {
    // The two flags shape the header alone, so they must match the settings the stored pair lines
    // were made with.
    return linesOfEverySnp(list, results, "record\t" + pairExportHeader(widens, variantsChecked),
                           &SnpResult::pairLines);
}

std::string combinedAssaysText(const SnpList& list, const ResultsByStem& results) {
    return linesOfEverySnp(list, results, ORDER_SHEET_HEADER, &SnpResult::orderLines);
}

bool combinedJsonText(const SnpList& list, const ResultsByStem& results, std::string& text,
                      std::string& error) {
    std::vector<BatchRunJson> runs;
    for (const SnpEntry& snp : list.snps) {
        const auto found = results.find(snp.stem);
        // A result without a document is skipped, not written as an empty entry.
        if (found != results.end() && !found->second.json.empty())
            runs.push_back({snp.id, found->second.json});
    }
    return batchJson(runs, text, error);
}

std::string summaryText(const SnpList& list, const ResultsByStem& results, const SummaryColumn* extra) {
    // Keyed by input line number, so good and bad lines, held in two separate lists, come out
    // merged in file order.
    std::map<long, std::string> lines;
    for (const SnpEntry& snp : list.snps) {
        const auto found = results.find(snp.stem);
        const std::string status = found == results.end() ? NOT_RUN : statusText(found->second.status);
        const std::string reason = found == results.end() ? "" : found->second.reason;
        lines[snp.line] = field(snp.id) + "\t" + field(snp.contig) + "\t" + std::to_string(snp.position) +
                          "\t" + status + "\t" + field(reason);
        if (extra) {
            // A SNP the extra column has no note for still gets its tab, which keeps the warnings
            // column last.
            const auto note = extra->byStem.find(snp.stem);
            lines[snp.line] += "\t" + (note == extra->byStem.end() ? "" : field(note->second));
        }
        lines[snp.line] += "\t" + (found == results.end() ? "" : warningsField(found->second.warnings));
    }
    // The three tabs leave contig and position empty; the closing ones leave the extra column, if
    // there is one, and the warnings empty, so the row is as wide as the others.
    for (const BadSnpLine& bad : list.bad)
        lines[bad.line] =
            field(bad.id) + "\t\t\t" + BAD_LINE + "\t" + field(bad.reason) + (extra ? "\t" : "") + "\t";
    std::ostringstream out;
    out << SUMMARY_HEADER << (extra ? "\t" + extra->header : "") << "\t" << WARNINGS_HEADER << "\n";
    for (const auto& [line, text] : lines)
        out << line << "\t" << text << "\n";
    return out.str();
}

std::vector<std::string> warningLines(const SnpList& list, const ResultsByStem& results) {
    // The map sorts by warning text, so this list keeps the order in which the warnings were first
    // met.
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> idsOf;
    std::size_t withResult = 0;
    for (const SnpEntry& snp : list.snps) {
        const auto found = results.find(snp.stem);
        if (found == results.end())
            continue;
        // Failed runs count too, as their results can carry warnings; SNPs not run do not, so
        // "all" means all with a result.
        ++withResult;
        for (const std::string& warning : found->second.warnings) {
            std::vector<std::string>& ids = idsOf[warning];
            if (ids.empty())
                order.push_back(warning);
            ids.push_back(snp.id);
        }
    }
    std::vector<std::string> lines;
    for (const std::string& warning : order) {
        const std::vector<std::string>& ids = idsOf[warning];
        std::string who;
        // Tested before the "all" case, so a batch with a single result names its SNP instead of
        // saying "all 1 SNPs".
        if (ids.size() == 1) {
            who = "SNP " + ids.front();
        } else if (ids.size() == withResult) {
            who = "all " + std::to_string(ids.size()) + " SNPs";
        } else {
            // With seven ids a to g this gives "7 SNPs (a, b, c, d, e, ...)"; with five or fewer
            // the list closes without the dots.
            who = std::to_string(ids.size()) + " SNPs (";
            for (std::size_t i = 0; i < ids.size() && i < IDS_NAMED; ++i)
                who += (i == 0 ? "" : ", ") + ids[i];
            who += ids.size() > IDS_NAMED ? ", ...)" : ")";
        }
        lines.push_back("warning: " + who + ": " + warning);
    }
    return lines;
}
