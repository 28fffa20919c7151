// One SNP's design in the current directory, and its order sheet written there and read back.
#include "batch/snp_design.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "core/design/pipeline_driver.h"
#include "core/report/json_export.h"
#include "core/report/order_sheet.h"
#include "core/report/pair_export.h"
#include "core/report/ranked_result.h"
#include "core/report/run_summary.h"
#include "core/sequence/fasta_index.h"
#include "core/system/file_text.h"
#include "core/text/text_utils.h"

namespace {

// Why a run gave no pair: its notes (Primer3's reasons, where the SNP lies) on one line, warnings left out.
std::string noPairReason(const std::vector<std::string>& notices) {
    std::string reason;
    for (const std::string& notice : notices) {
        if (startsWith(notice, "warning:"))
            continue;
        const std::size_t text = notice.find_first_not_of(' ');
        if (text == std::string::npos)
            continue;
        // A heading ends with ":" and its reasons follow it; other notes are set apart.
        const char* separator = reason.empty() ? "" : endsWith(reason, ":") ? " " : "; ";
        reason += separator + notice.substr(text);
    }
    return reason.empty() ? "Primer3 proposed no primer pair" : reason;
}

const char* const WARNING_PREFIX = "warning: ";
const char* const PRIMER3_WARNING_PREFIX = "Primer3 warning: ";

// The run's warnings, each once, in the order given: a batch's log tells them, which the console would have.
std::vector<std::string> warningsOf(const std::vector<std::string>& notices) {
    std::vector<std::string> warnings;
    for (const std::string& notice : notices) {
        const std::size_t text = notice.find_first_not_of(' ');
        if (text == std::string::npos)
            continue;
        std::string warning = notice.substr(text);
        if (startsWith(warning, WARNING_PREFIX))
            warning.erase(0, std::string(WARNING_PREFIX).size());
        else if (!startsWith(warning, PRIMER3_WARNING_PREFIX))
            continue;
        if (std::find(warnings.begin(), warnings.end(), warning) == warnings.end())
            warnings.push_back(std::move(warning));
    }
    return warnings;
}

// The run's order sheet written to its file, then its oligo lines read back from there into lines. False with
// error naming the file when it cannot be written or read.
bool orderSheetLines(const resultSections& sections, const primerSet& set, fastaLoader& window,
                     const RunSettings& run, std::vector<std::string>& lines, std::string& error) {
    if (run.exports.order.empty())
        return true;
    if (!exportOrderSheet(sections, set, window, run, error))
        return false;
    const std::string& path = run.exports.order;
    if (const std::string why = unreadableFileReason(path); !why.empty()) {
        error = "cannot read the order sheet " + path + " back: " + why;
        return false;
    }
    std::istringstream text(fileText(path));
    std::string line;
    if (!std::getline(text, line) || line != ORDER_SHEET_HEADER) {
        error = "the order sheet " + path + " does not begin with its header";
        return false;
    }
    while (std::getline(text, line))
        lines.push_back(line);
    return true;
}

} // namespace

SnpRun snpRunOf(const SettingsMap& settings) {
    SnpRun run;
    // The reason stays only when the settings are refused.
    if (readRunSettings(settings, run.settings, run.refused))
        run.refused.clear();
    return run;
}

SnpResult designSnp(const std::string& identity, const SnpRun& run) {
    SnpResult result;
    result.identity = identity;
    if (!run.refused.empty()) {
        result.status = SnpStatus::Failed;
        result.reason = run.refused;
        return result;
    }
    // The run's notices are kept apart, for the summary.
    std::vector<std::string> notices;
    RunHooks hooks;
    hooks.notice = [&notices](const std::string& text) { notices.push_back(text); };
    DesignedRun designed = runDesign(run.settings, hooks);
    result.warnings = warningsOf(notices);
    if (!designed.outcome.ok()) {
        result.status = SnpStatus::Failed;
        result.reason = designed.outcome.failure;
        return result;
    }
    primerSet& set = designed.set;
    fastaLoader& window = designed.window;
    const resultSections sections =
        rankedResultSections(set, window, run.settings.keys, run.settings.ranking);
    std::string unwritten;
    if (!orderSheetLines(sections, set, window, run.settings, result.orderLines, unwritten)) {
        result.status = SnpStatus::Failed;
        result.reason = unwritten;
        return result;
    }
    if (!run.settings.exports.json.empty() &&
        !runJson(sections, set, window, run.settings, result.json, unwritten)) {
        result.status = SnpStatus::Failed;
        result.reason = "cannot make the run's JSON document: " + unwritten;
        return result;
    }
    if (set.left.empty()) {
        result.status = SnpStatus::NoPair;
        result.reason = noPairReason(notices);
        return result;
    }
    std::ostringstream exported;
    writePairExport(sections, window, run.settings.target.snpPosition, run.settings.ranking.maxProductSize,
                    exported);
    std::istringstream lines(exported.str());
    std::string line;
    std::getline(lines, line); // the header: the combined file has its own
    // A batch's SNPs lie on many records: each line says on which.
    const std::string record = recordNameOf(window.getHeader());
    while (std::getline(lines, line))
        result.pairLines.push_back(record + "\t" + line);
    result.candidates = poolCandidatesOf(sections, run.settings.ranking.maxProductSize);
    result.reason = noSpecificPairReason(sections, summaryFactsOf(run.settings, set));
    result.status = result.reason.empty() ? SnpStatus::Designed : SnpStatus::NoSpecificPair;
    return result;
}
