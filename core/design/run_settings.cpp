// A run's settings, read and checked once.
#include "core/design/run_settings.h"

#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/config/file_names.h"
#include "core/config/setting_keys.h"
#include "core/sequence/database_file.h"
#include "core/system/source_identity.h"
#include "core/system/usable_cores.h"
#include "core/text/text_utils.h"

namespace {

// Substitutions the index's search may allow: each one more multiplies its work, and a site of 6 does not
// bind by the shipped rules.
const int MOST_SEARCH_MISMATCHES = 6;

// The contig path that takes the SNP's contig from the BLAST database's FASTA file.
const char* const CONTIG_FROM_DATABASE = "[rfb]";

std::string settingsHashOf(const std::map<std::string, std::string>& store) {
    std::string text;
    for (const auto& [key, value] : store)
        text += key + "=" + value + "\n";
    return contentHashOfText(text);
}

class SettingsReader {
public:
    explicit SettingsReader(const std::map<std::string, std::string>& store) : store(store) {}

    std::string text(const char* key) const {
        const auto found = store.find(key);
        return found == store.end() ? std::string() : found->second;
    }

    // A yes/no setting is on only for the exact value "YES".
    bool isOn(const char* key) const { return text(key) == "YES"; }
    // The same for a setting whose missing key keeps what a run did before the key.
    bool isOnUnlessMissing(const char* key) const { return store.count(key) == 0 || isOn(key); }

    // A number the run needs; on a value not plainly written, too large or below least, the reason is kept
    // and fallback returned.
    int wholeNumber(const std::string& what, const char* key, int least, int fallback = 0) {
        const std::string value = text(key);
        const std::string named = what + " '" + value + "' (" + key + ")";
        const std::optional<int> number = wholeNumberOf(value);
        // The window spans twice the half-size, which must stay countable; "4 0" is no number at all.
        const std::size_t first = value.find_first_not_of(" \t"), last = value.find_last_not_of(" \t");
        const bool digitsOnly =
            first != std::string::npos &&
            value.substr(first, last - first + 1).find_first_not_of("+-0123456789") == std::string::npos;
        if (value.empty())
            problems.push_back(named + " is not set");
        else if ((!number && digitsOnly) || (number && *number > INT_MAX / 2))
            problems.push_back(named + " is too large");
        else if (!number)
            problems.push_back(named + " is not a whole number: write digits only");
        else if (*number < least)
            problems.push_back(named + " must be a whole number of at least " + std::to_string(least));
        else
            return *number;
        return fallback;
    }

    // A product setting: missing keeps fallback, anything else must read as a positive whole number.
    int productNumber(const char* key, int fallback) {
        return text(key).empty() ? fallback : wholeNumber("product setting", key, 1, fallback);
    }

    // A setting of the index's search: missing keeps fallback, anything else must read as a whole number
    // from least to most.
    int searchNumber(const char* key, int least, int most, int fallback) {
        if (text(key).empty())
            return fallback;
        const int number = wholeNumber("search setting", key, least, fallback);
        if (number <= most)
            return number;
        problems.push_back("search setting '" + text(key) + "' (" + key + ") must be at most " +
                           std::to_string(most));
        return fallback;
    }

    // A fraction from 0 to 1: missing keeps fallback.
    double fraction(const char* key, double fallback) {
        const std::string value = text(key);
        if (value.empty())
            return fallback;
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        if (end == value.c_str() || *end != '\0' || !(number >= 0.0 && number <= 1.0)) {
            problems.push_back("allele frequency '" + value + "' (" + key + ") must be a number from 0 to 1");
            return fallback;
        }
        return number;
    }

    // The engine of the binding-site search: missing keeps BLAST's, as before the index was there, and so
    // does a bad value (which fails every run), so that only INDEX asks for the site index.
    SiteEngine siteEngine(const char* key) {
        const std::string value = text(key);
        if (value == "INDEX")
            return SiteEngine::index;
        if (!value.empty() && value != "BLAST")
            problems.push_back("binding-site search '" + value + "' (" + key + ") must be INDEX or BLAST");
        return SiteEngine::blast;
    }

    // The wider steps of the ladder: the list's entries after the first, each wider than the design's own
    // window.
    std::vector<DesignStep> widerSteps(const char* key, int halfWindow) {
        const std::string value = text(key);
        std::vector<DesignStep> steps;
        std::string error;
        if (value.empty())
            problems.push_back(std::string("design steps (") + key + ") are not set");
        else if (!parseDesignSteps(value, steps, error))
            problems.push_back("design steps '" + value + "' (" + key + "): " + error);
        if (steps.empty())
            return steps;
        steps.erase(steps.begin());
        if (!steps.empty() && steps.front().halfWindow <= halfWindow)
            problems.push_back("design steps '" + value + "' (" + key + "): entry '" +
                               std::to_string(steps.front().halfWindow) + ":" +
                               std::to_string(steps.front().shortestProduct) + "-" +
                               std::to_string(steps.front().longestProduct) +
                               "' is not wider than the design's window half-size " +
                               std::to_string(halfWindow) + " (" + settingKey::PRIMER3_SIZEFED + ")");
        return steps;
    }

    // A folder the run writes into or reads from: unset, its files would go into the root folder.
    std::string folder(const std::string& what, const char* key) {
        const std::string value = text(key);
        if (value.empty())
            problems.push_back(what + " (" + key + ") is not set: its files would go into the root folder /");
        return value;
    }

    // The assay type: missing is PAIR, the design of flanking pairs alone.
    AssayType assayType(const char* key) {
        const std::string value = text(key);
        if (value.empty())
            return AssayType::pair;
        const std::optional<AssayType> type = assayTypeOf(value);
        if (!type)
            problems.push_back("assay type '" + value + "' (" + key + ") must be PAIR, KASP, TAQMAN or CAPS");
        return type.value_or(AssayType::pair);
    }

    // The SNP's alleles as written: empty, or two bases "C/T" (whether the first is the contig's is told when
    // the run reads the contig).
    std::string alleles(const char* key) {
        const std::string value = text(key);
        if (!value.empty() && !parseAlleles(value))
            problems.push_back("alleles '" + value + "' (" + key +
                               ") must be two different bases written as C/T");
        return value;
    }

    // KASP's two tails "TAIL1,TAIL2", each of A, C, G and T; missing keeps LGC's.
    void kaspTails(const char* key, AssayRequest& assay) {
        const std::string value = text(key);
        if (value.empty())
            return;
        const std::size_t comma = value.find(',');
        const auto bases = [](const std::string& tail) {
            return !tail.empty() && tail.find_first_not_of("ACGT") == std::string::npos;
        };
        if (comma == std::string::npos || !bases(value.substr(0, comma)) || !bases(value.substr(comma + 1))) {
            problems.push_back("KASP tails '" + value + "' (" + key +
                               ") must be two tails of A, C, G and T, 5' to 3', with \",\" between them");
            return;
        }
        assay.tail1 = value.substr(0, comma);
        assay.tail2 = value.substr(comma + 1);
    }

    std::vector<std::string> problems;

private:
    const std::map<std::string, std::string>& store;
};

RunExportFiles exportsOf(const SettingsReader& read) {
    using namespace settingKey;
    return {read.text(PCR_EXPORT_TSV), read.text(PCR_EXPORT_PRODUCTS), read.text(EXPORT_JSON),
            read.text(EXPORT_ORDER), read.text(EXPORT_BED)};
}

// The run's settings as store gives them, and in problems every value that does not read.
RunSettings readChecked(const std::map<std::string, std::string>& store, std::vector<std::string>& problems) {
    using namespace settingKey;
    SettingsReader read(store);
    RunSettings s;
    s.target.snpPosition = read.wholeNumber("SNP position", SNP_LOC, 1);
    s.target.margin = read.wholeNumber("half-width", GARANTEE_SIZE, 0);
    s.target.halfWindow = read.wholeNumber("window half-size", PRIMER3_SIZEFED, 1);
    s.database = databaseFileOf(read.folder("the BLAST database folder", BLAST_DATABASE_PATH),
                                read.text(BLAST_CONTIG_FILENAME));
    if (const std::string misplaced =
            misplacedDatabaseFile(read.text(BLAST_DATABASE_PATH), read.text(BLAST_CONTIG_FILENAME));
        !misplaced.empty())
        read.problems.push_back(misplaced);
    const std::string contigPath = read.text(SNP_CONTIG_PATH);
    s.target.contigFile = contigPath == CONTIG_FROM_DATABASE ? s.database : contigPath;
    s.target.contigRecord = read.text(SNP_CONTIG_RECORD);
    s.primer3.folder = read.folder("Primer3's working folder", PRIMER3_TEMP_PATH);
    s.primer3.program = read.text(PRIMER3_BIN_PATH);
    s.primer3.constraints = read.text(PRIMER3_CONSTRAINTS);
    s.blast.folder = read.folder("BLAST's working folder", BLAST_TEMP_PATH);
    s.blast.queryName = read.text(QUERY_NAME);
    s.blast.program = read.text(BLAST_BIN_PATH);
    s.blast.batchSearch = read.isOn(BLAST_BATCH_SEARCH);
    // Not a setting: a run alone gives blastn every core it may use (a batch shares them out).
    s.blast.threads = usableCores();
    s.sites.blastOptions = read.text(PCR_SEARCH_OPTIONS);
    s.sites.engine = read.siteEngine(PCR_SEARCH_ENGINE);
    s.sites.mismatches =
        read.searchNumber(PCR_SEARCH_MISMATCHES, 0, MOST_SEARCH_MISMATCHES, s.sites.mismatches);
    s.sites.siteLimit = read.searchNumber(PCR_SEARCH_SITE_LIMIT, 1, INT_MAX, s.sites.siteLimit);
    s.scorer = {read.text(PLUGIN_SCORER_CMD), read.text(PLUGIN_SCORER_METHOD), read.text(PLUGIN_TEMP_OUT),
                read.text(PLUGIN_TIMEOUT).empty()
                    ? DEFAULT_PLUGIN_TIMEOUT
                    : read.wholeNumber("plug-in time limit", PLUGIN_TIMEOUT, 0, DEFAULT_PLUGIN_TIMEOUT)};
    s.ranking.on = read.isOn(PCR_RANK_BY_PRODUCTS);
    s.ranking.maxProductSize = read.productNumber(PCR_MAX_PRODUCT_SIZE, DEFAULT_MAX_PRODUCT_SIZE);
    s.sites.bindingRules.threePrimeBases =
        read.productNumber(PCR_THREE_PRIME_BASES, s.sites.bindingRules.threePrimeBases);
    s.sites.bindingRules.threePrimeMismatchesThatUnbind =
        read.productNumber(PCR_THREE_PRIME_MISMATCHES, s.sites.bindingRules.threePrimeMismatchesThatUnbind);
    s.sites.bindingRules.mismatchesThatUnbind =
        read.productNumber(PCR_MISMATCHES, s.sites.bindingRules.mismatchesThatUnbind);
    // Missing in a settings file from before the check: no check, so that such a file runs as it did then.
    s.primer3.checkCombinations = read.isOn(PCR_CHECK_COMBINATIONS);
    s.exports = exportsOf(read);
    s.variants.file = read.text(VARIANTS_VCF);
    s.variants.minAlleleFrequency = read.fraction(VARIANTS_MIN_AF, DEFAULT_MIN_ALLELE_FREQUENCY);
    s.widening.widen = read.isOn(DESIGN_WIDEN);
    if (s.widening.widen)
        s.widening.widerSteps = read.widerSteps(DESIGN_WIDEN_STEPS, s.target.halfWindow);
    s.repeats.on = read.isOn(DESIGN_MASK_REPEATS);
    s.repeats.sites = read.searchNumber(DESIGN_MASK_SITES, 1, INT_MAX, s.repeats.sites);
    s.keys.sortKey = read.text(CONSOLE_SORT_KEY);
    s.keys.hitbarKey = read.text(CONSOLE_HITBAR_KEY);
    s.assay.type = read.assayType(ASSAY_TYPE);
    s.assay.alleles = read.alleles(SNP_ALLELES);
    s.assay.kaspMismatch = read.isOn(ASSAY_KASP_MISMATCH);
    read.kaspTails(ASSAY_KASP_TAILS, s.assay);
    // A working folder laid out before the key was there has the table under its shipped name.
    s.assay.enzymeTable = read.text(ASSAY_CAPS_ENZYMES).empty() ? std::string(fileName::ENZYME_TABLE)
                                                                : read.text(ASSAY_CAPS_ENZYMES);
    s.assay.snpName = read.text(SNP_NAME);
    s.showFedSequence = read.isOn(SHOW_FED_SEQUENCE);
    s.primer3.echo = read.isOn(SHOW_PRIMER_ADAPTOR_RESULT);
    s.blast.echo = read.isOn(SHOW_BLAST_ADAPTOR_RESULT);
    s.scorer.showAnswers = read.isOnUnlessMissing(SHOW_PLUGIN_ANSWERS);
    s.settingsHash = settingsHashOf(store);
    problems = std::move(read.problems);
    return s;
}

} // namespace

bool readRunSettings(const std::map<std::string, std::string>& store, RunSettings& settings,
                     std::string& error) {
    std::vector<std::string> problems;
    RunSettings s = readChecked(store, problems);
    if (!problems.empty()) {
        error.clear();
        for (const std::string& problem : problems)
            error += (error.empty() ? "" : "; ") + problem;
        return false;
    }
    settings = std::move(s);
    return true;
}

std::vector<std::string> runSettingProblems(const std::map<std::string, std::string>& store) {
    std::vector<std::string> problems;
    readChecked(store, problems);
    return problems;
}

RunSettings runSettingsAsGiven(const std::map<std::string, std::string>& store) {
    std::vector<std::string> problems;
    return readChecked(store, problems);
}

RunExportFiles exportFilesOf(const std::map<std::string, std::string>& store) {
    return exportsOf(SettingsReader(store));
}
