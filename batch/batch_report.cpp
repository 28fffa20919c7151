// The combined pairs and the summary of a batch.
#include "batch/batch_report.h"

#include <sstream>

#include "core/pipeline/json_export.h"
#include "core/pipeline/pair_export.h"

// Builds a batch's output texts in memory from the SNP list and the results found by stem. The
// pairs and the JSON follow the order of the list and leave out SNPs that have nothing to show.
// The summary instead gives a row to good, bad and not yet run SNPs alike, ordered by input line.
const char* const NOT_RUN = "not run";

namespace {

// The columns must match the rows put together in summaryText, where "line" comes from the map's
// key.
const char* const SUMMARY_HEADER = "line\tsnp_id\tcontig\tposition\tstatus\treason";
const char* const BAD_LINE = "bad line";

// A field must not break the table's layout.
std::string field(std::string text) {
    // Each character is replaced by one blank, so "a\tb" becomes "a b" and the length stays.
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

} // namespace

std::string combinedPairsText(const SnpList& list, const ResultsByStem& results, bool widens,
                              bool variantsChecked) {
    std::ostringstream out;
    out << "snp_id\t" << pairExportHeader(widens, variantsChecked) << "\n";
    for (const SnpEntry& snp : list.snps) {
        const auto found = results.find(snp.stem);
        if (found == results.end())
            continue;
        // The pair line goes out unchanged because its tabs separate columns; only the id is
        // cleaned. A result without pairs adds no row.
        for (const std::string& line : found->second.pairLines)
            out << field(snp.id) << "\t" << line << "\n";
    }
    return out.str();
}

bool combinedJsonText(const SnpList& list, const ResultsByStem& results, std::string& text,
                      std::string& error) {
    std::vector<BatchRunJson> runs;
    for (const SnpEntry& snp : list.snps) {
        const auto found = results.find(snp.stem);
        if (found != results.end() && !found->second.json.empty())
            runs.push_back({snp.id, found->second.json});
    }
    return batchJson(runs, text, error);
}

std::string summaryText(const SnpList& list, const ResultsByStem& results, const SummaryColumn* extra) {
    // Keyed by input line, so good and bad lines, added in two separate loops, come out in one
    // order.
    std::map<long, std::string> lines;
    for (const SnpEntry& snp : list.snps) {
        const auto found = results.find(snp.stem);
        const std::string status = found == results.end() ? NOT_RUN : statusText(found->second.status);
        const std::string reason = found == results.end() ? "" : found->second.reason;
        lines[snp.line] = field(snp.id) + "\t" + field(snp.contig) + "\t" + std::to_string(snp.position) +
                          "\t" + status + "\t" + field(reason);
        if (extra) {
            const auto note = extra->byStem.find(snp.stem);
            // A SNP without a note still gets the tab, so that every row has as many columns as
            // the header.
            lines[snp.line] += "\t" + (note == extra->byStem.end() ? "" : field(note->second));
        }
    }
    for (const BadSnpLine& bad : list.bad)
        lines[bad.line] =
            field(bad.id) + "\t\t\t" + BAD_LINE + "\t" + field(bad.reason) + (extra ? "\t" : "");
    std::ostringstream out;
    out << SUMMARY_HEADER << (extra ? "\t" + extra->header : "") << "\n";
    for (const auto& [line, text] : lines)
        out << line << "\t" << text << "\n";
    return out.str();
}
