// The pool of a batch: assembled from the SNPs' results, settled, and told as a table and a tally.
#include "batch/multiplex_run.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "core/config/setting_keys.h"
#include "core/design/run_settings.h"

// Turns the finished results of a batch's SNPs into one pool of assays and reports how it settles.
// readMultiplexRun fills the rules and the ntthal command that checkMultiplex then works with.
// checkMultiplex gathers the SNPs that have candidates, lets settlePool choose among them, and
// writes the outcome as a table, a note per SNP, a tally and warnings. An assay's index in the
// gathered list ties these steps together: the stems, the chosen candidates, the conflicts and the
// unknown sites all refer to it.
const char* const MULTIPLEX_FILE = "multiplex.tsv";

namespace {

const char* const TABLE_HEADER = "assay\tpartner_assay\tprimer\tpartner_primer\tdelta_g\tproduct_size";

// Empty text succeeds and leaves value as it was, which is how a default survives an unset key.
bool readDecimal(const std::string& key, const std::string& text, double& value, std::string& error) {
    if (text.empty())
        return true;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an older error would otherwise
    // refuse a good number.
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    // The end pointer refuses trailing text such as "-9kcal", errno an overflow such as "1e999",
    // and isfinite the words "inf" and "nan", which strtod reads without complaint.
    if (end == text.c_str() || *end != '\0' || errno != 0 || !std::isfinite(read)) {
        error = key + " needs a number (kcal/mol), not '" + text + "'";
        return false;
    }
    value = read;
    return true;
}

std::string conflictRow(const std::vector<PoolAssay>& assays, const PoolConflict& conflict) {
    std::ostringstream row;
    row << assays[conflict.assay].id << "\t" << assays[conflict.partner].id << "\t" << conflict.primer << "\t"
        << conflict.partnerPrimer << "\t";
    // Each row keeps six columns with one of the last two empty: a dimer of -9.456 ends "-9.46"
    // and a tab, a product of 350 ends with an extra tab and "350".
    if (conflict.kind == ConflictKind::Dimer)
        row << std::fixed << std::setprecision(2) << conflict.deltaG << "\t";
    else
        row << "\t" << conflict.productSize;
    return row.str();
}

std::string conflictsText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " conflict" : " conflicts");
}

} // namespace

// The rules and the command are set as they are read, so run may be partly changed when this
// returns false.
bool readMultiplexRun(const SettingsMap& shared, const RunSettings& sharedRun, const std::string& baseDir,
                      MultiplexRun& run, std::string& error) {
    using namespace settingKey;
    if (!readDecimal(MULTIPLEX_DIMER_DG, settingOf(shared, MULTIPLEX_DIMER_DG), run.rules.maxDimerDeltaG,
                     error))
        return false;
    const std::string command = settingOf(shared, NTTHAL_BIN_PATH);
    if (!command.empty())
        run.ntthalCommand = commandFrom(baseDir, command);
    // The product size is a run's setting: read as the runs read it, and a bad value refused in their words.
    for (const std::string& problem : runSettingProblems(shared))
        if (problem.find(std::string("(") + PCR_MAX_PRODUCT_SIZE + ")") != std::string::npos) {
            error = problem;
            return false;
        }
    run.rules.maxProductSize = sharedRun.ranking.maxProductSize;
    return true;
}

bool checkMultiplex(const SnpList& list, const ResultsByStem& results, const MultiplexRun& run,
                    MultiplexReport& report, std::string& error) {
    std::vector<PoolAssay> assays;
    std::vector<std::string> stems;
    for (const SnpEntry& snp : list.snps) {
        const auto found = results.find(snp.stem);
        if (found == results.end() || found->second.candidates.empty())
            continue;
        // Grows in step with stems, and only with SNPs that have a candidate, so front() below has
        // an element to return.
        assays.push_back({snp.id, found->second.candidates});
        stems.push_back(snp.stem);
    }
    const DimerAnswers ntthal = [&run](const std::vector<DimerQuery>& queries,
                                       std::vector<std::optional<double>>& deltaG, std::string& why) {
        return checkDimers(run.ntthalCommand, queries, run.jobs, run.tempFolder, deltaG, why);
    };
    PoolOutcome outcome;
    // report is first written after this succeeds; a failure leaves it untouched.
    if (!settlePool(assays, run.rules, ntthal, outcome, error))
        return false;

    std::ostringstream table;
    table << TABLE_HEADER << "\n";
    std::vector<std::size_t> left(assays.size());
    for (const PoolConflict& conflict : outcome.conflicts) {
        table << conflictRow(assays, conflict) << "\n";
        // A conflict counts for both its assays: conflicts 0-1 and 0-2 give the counts 2, 1 and 1.
        ++left[conflict.assay];
        ++left[conflict.partner];
    }
    report.table = table.str();
    report.column.header = "multiplex_pair";
    report.column.byStem.clear();
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < assays.size(); ++i) {
        const std::size_t rank = assays[i].candidates[outcome.chosen[i]].pairLine + 1;
        const std::size_t first = assays[i].candidates.front().pairLine + 1;
        std::string note = "pair " + std::to_string(rank);
        if (outcome.chosen[i] != 0) {
            note += " instead of " + std::to_string(first);
            changed.push_back(assays[i].id);
        }
        if (left[i] > 0)
            note += ", " + conflictsText(left[i]) + " left";
        report.column.byStem[stems[i]] = note;
    }
    std::ostringstream tally;
    tally << assays.size() << " assays pooled, " << conflictsText(outcome.conflictsBefore)
          << " before swaps, " << outcome.conflicts.size() << " after; " << changed.size() << " changed pair";
    for (std::size_t i = 0; i < changed.size(); ++i)
        tally << (i == 0 ? " (" : ", ") << changed[i] << (i + 1 == changed.size() ? ")" : "");
    report.tally = tally.str();
    report.warnings.clear();
    for (std::size_t i : outcome.unknownSites)
        report.warnings.push_back("the products of " + assays[i].id +
                                  " with other assays were not checked: where its primers bind is unknown");
    return true;
}
