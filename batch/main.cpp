// quorlen-batch: designs primer pairs for many SNPs, several at once, each in a working directory of its
// own; resumable, and usable SNP by SNP from a workflow engine.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <sstream>

#include "batch/batch_options.h"
#include "batch/batch_plan.h"
#include "batch/batch_report.h"
#include "batch/batch_run.h"
#include "batch/multiplex_run.h"
#include "batch/snp_result.h"
#include "core/config/config_io.h"
#include "core/config/file_names.h"
#include "core/config/setting_keys.h"
#include "core/config/setting_values.h"
#include "core/design/out_of_memory.h"
#include "core/genome/site_index_store.h"
#include "core/genome/vcf_reader.h"
#include "core/system/atomic_write.h"
#include "core/system/file_lock.h"
#include "core/system/file_text.h"
#include "core/system/fresh_file.h"
#include "core/system/shell_command.h"
#include "core/system/source_identity.h"
#include "core/system/usable_cores.h"
#include "core/text/line_streams.h"
#include "core/text/program_help.h"
#include "core/text/whole_line.h"
#include "core/tools/blast_adaptor.h"

namespace fs = std::filesystem;

namespace {

const char* const PROGRAM = "quorlen-batch";
const char* const LOCK_FILE = "batch.lock";
const char* const RESULTS_FOLDER = "snps";
const char* const WORK_FOLDER = "work";
const char* const RESULT_SUFFIX = ".result";
// What the batch found of the files its designs read, so that the next run hashes only those changed since.
const char* const SOURCES_FILE = "sources";
const char* const PAIRS_FILE = "pairs.tsv";
const char* const SUMMARY_FILE = "summary.tsv";
// With an assay type other than PAIR: every SNP's best assay, its oligos as the order sheet lists them.
const char* const ASSAYS_FILE = "assays.tsv";
// With CORE_EXPORT JSON set: every run's document, in one array.
const char* const JSON_FILE = "runs.json";
// Any bases do: the search is there to have the BLAST command index its database once, before the runs.
const char* const PROBE_BASES = "ACGTTGCAAGCTTCGAACGT";
// Bad lines told one by one; the rest are counted, and the summary holds them all.
constexpr std::size_t BAD_LINES_TOLD = 20;

// "1 SNP", "2 SNPs".
std::string counted(std::size_t count, const std::string& thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

int fail(const std::string& message, int status = 1) {
    std::cerr << PROGRAM << ": " << message << std::endl;
    return status;
}

// A line of the batch's log.
void say(const std::string& line) {
    writeWholeLine(std::cerr, std::string(PROGRAM) + ": " + line);
}

// What the plan found of the list as a whole, then each bad line with its number (the first few); summary:
// the table that will list them all, empty for none.
void tellList(const BatchPlan& plan, const std::string& summary) {
    for (const std::string& note : plan.notes)
        say(note);
    const std::vector<BadSnpLine>& bad = plan.list.bad;
    for (std::size_t i = 0; i < bad.size() && i < BAD_LINES_TOLD; ++i)
        say("bad line " + std::to_string(bad[i].line) + (bad[i].id.empty() ? "" : " (" + bad[i].id + ")") +
            ": " + bad[i].reason);
    if (bad.size() > BAD_LINES_TOLD)
        say("and " + counted(bad.size() - BAD_LINES_TOLD, "more bad line") +
            (summary.empty() ? std::string() : " (" + summary + " lists every one)"));
}

// -g names the genome the SNPs are read from: it is the database their primers are searched in too, or
// every search would look in another genome than the one the windows come from. False with error when it
// cannot be read.
bool takeGenomeAsDatabase(const std::string& genome, const std::string& baseDir, SettingsMap& shared,
                          bool tell, std::string& error) {
    using namespace settingKey;
    const std::string path = absoluteFrom(baseDir, genome);
    if (const std::string why = unreadableFileReason(path); !why.empty()) {
        error = "cannot read the genome " + genome + " (-g): " + why;
        return false;
    }
    const std::string configured = sharedRunSettings(shared, baseDir).database;
    if (tell && fs::path(configured).lexically_normal() != fs::path(path).lexically_normal())
        say("the genome " + path + " (-g) is the BLAST database too, in place of " + configured + " (" +
            BLAST_DATABASE_PATH + ", " + BLAST_CONTIG_FILENAME + " of " + fileName::SETTINGS + ")");
    shared[BLAST_DATABASE_PATH] = fs::path(path).parent_path().string();
    shared[BLAST_CONTIG_FILENAME] = fs::path(path).filename().string();
    return true;
}

struct BatchFolders {
    std::string root, results, work;

    std::string resultOf(const std::string& stem) const { return results + "/" + stem + RESULT_SUFFIX; }
    std::string workdirOf(const std::string& stem) const { return work + "/" + stem; }
};

// The results present whose inputs are those of the plan; a result for other inputs counts as missing, and
// so does a damaged one, whose SNP is named in damaged when given.
ResultsByStem resultsOf(const BatchPlan& plan, const BatchFolders& folders,
                        std::vector<const PlannedSnp*>* damaged = nullptr) {
    ResultsByStem results;
    for (const PlannedSnp& planned : plan.snps) {
        bool broken = false;
        std::optional<SnpResult> result =
            parseSnpResult(fileText(folders.resultOf(planned.snp.stem)), &broken);
        if (result && result->identity == planned.identity)
            results.emplace(planned.snp.stem, std::move(*result));
        if (broken && damaged)
            damaged->push_back(&planned);
    }
    return results;
}

// The Primer3 settings' text, read once for the whole batch. False with error naming the file.
bool readPrimer3Settings(const RunSettings& shared, const std::string& baseDir, std::string& text,
                         std::string& error) {
    const std::string& configured = shared.primer3.constraints;
    if (configured.empty())
        return true;
    const std::string path = absoluteFrom(baseDir, configured);
    // An empty text for a file that cannot be read would design with Primer3's defaults.
    if (const std::string why = unreadableFileReason(path); !why.empty()) {
        error =
            "cannot read the Primer3 settings " + path + " (" + settingKey::PRIMER3_CONSTRAINTS + "): " + why;
        return false;
    }
    text = fileText(path);
    return true;
}

// A bgzip VCF of known variants indexed before the batch identifies it, as a run would on first use: the
// runs side by side then neither index it at once nor find another index than their results name.
void indexVariantsOnce(const RunSettings& shared) {
    const std::string& path = shared.variants.file;
    if (path.size() < 3 || path.compare(path.size() - 3, 3, ".gz") != 0 || fs::exists(path + ".tbi") ||
        fs::exists(path + ".csi"))
        return;
    VcfStretch stretch;
    std::string error;
    if (!readVcfStretch(path, "", 1, 1, stretch, error))
        std::cerr << PROGRAM << ": warning: " << error << "; each SNP's run will say why" << std::endl;
    else if (stretch.indexWritten)
        std::cerr << PROGRAM << ": known variants file " << path << " indexed: " << path << ".tbi"
                  << std::endl;
}

// A report this batch does not write, left by an earlier batch in the folder, would pass for this one's.
bool removeStaleReport(const std::string& path, std::string& error) {
    if (std::remove(path.c_str()) == 0 || errno == ENOENT)
        return true;
    error = "cannot remove the earlier batch's " + path + ": " + std::strerror(errno);
    return false;
}

bool writeReports(const BatchPlan& plan, const BatchFolders& folders, const ResultsByStem& results,
                  const SummaryColumn* extra, std::string& error) {
    if ((!plan.writesJson && !removeStaleReport(folders.root + "/" + JSON_FILE, error)) ||
        (!plan.writesAssays && !removeStaleReport(folders.root + "/" + ASSAYS_FILE, error)))
        return false;
    std::string json;
    if (plan.writesJson && (!combinedJsonText(plan.list, results, json, error) ||
                            !replaceFileContents(folders.root + "/" + JSON_FILE, json, error)))
        return false;
    if (plan.writesAssays &&
        !replaceFileContents(folders.root + "/" + ASSAYS_FILE, combinedAssaysText(plan.list, results), error))
        return false;
    return replaceFileContents(folders.root + "/" + PAIRS_FILE,
                               combinedPairsText(plan.list, results, plan.widens, plan.variantsChecked),
                               error) &&
           replaceFileContents(folders.root + "/" + SUMMARY_FILE, summaryText(plan.list, results, extra),
                               error);
}

// The pool of the designed SNPs checked and written; its tally told. False, with the multiplex table
// removed so that none from an earlier check stands for this one, when it cannot be told.
bool checkPool(const BatchPlan& plan, const BatchFolders& folders, const ResultsByStem& results,
               const MultiplexRun& run, MultiplexReport& report) {
    const std::string table = folders.root + "/" + MULTIPLEX_FILE;
    std::string error;
    if (!checkMultiplex(plan.list, results, run, report, error) ||
        !replaceFileContents(table, report.table, error)) {
        std::remove(table.c_str());
        std::cerr << PROGRAM << ": the multiplex check failed: " << error << std::endl;
        return false;
    }
    for (const std::string& warning : report.warnings)
        std::cerr << PROGRAM << ": warning: " << warning << std::endl;
    std::cerr << PROGRAM << ": multiplex: " << report.tally << ": " << table << std::endl;
    return true;
}

// The BLAST database indexed once, by the BLAST command itself, before runs side by side need it.
void indexDatabaseOnce(const RunSettings& shared, const BatchFolders& folders) {
    const std::string query = folders.work + "/probe.in", report = folders.work + "/probe.out";
    std::string error;
    if (!writeFreshFile(query, ">probe\n" + std::string(PROBE_BASES) + "\n", error)) {
        std::cerr << std::string(PROGRAM) + ": warning: no first search to index the database (" + error +
                         "); each SNP's run will say why\n";
        return;
    }
    const CommandResult probe = runCommand(
        blastCommand(shared.blast.program, query, report, shared.database, shared.blast.threads), "BLAST");
    if (!probe.ok())
        std::cerr << PROGRAM << ": warning: a first search to index the database failed (" << probe.failure
                  << "); each SNP's run will say why" << std::endl;
    for (const std::string& path : {query, report, report + fileName::ALIGNMENTS_SUFFIX})
        std::remove(path.c_str());
}

// Builds the site index of the settings' database, as a run would on first use, saying what it does. False,
// with error naming the file, when it cannot be built.
bool buildSiteIndex(const RunSettings& shared, std::string& error) {
    const std::string& database = shared.database;
    const IndexProgress progress = [](const std::string& line) {
        std::cerr << PROGRAM << ": " << line << std::endl;
    };
    SiteIndexStore index;
    try {
        if (!index.open(database, progress, error))
            return false;
    } catch (const std::bad_alloc&) {
        error = outOfMemoryText("building the site index of " + database);
        return false;
    }
    std::cerr << PROGRAM << ": the index of '" << database << "' is ready ("
              << counted(index.manifest().chunks.size(), "chunk") << ")" << std::endl;
    return true;
}

// Writes the two tables from the results present (with multiplex, after the pool's check, which adds its
// column to the summary and its own table) and tells their counts. The exit status: 1 when a SNP failed, a
// line was bad, a SNP was not run or the pool could not be checked.
int gatherResults(const BatchPlan& plan, const BatchFolders& folders, const MultiplexRun* multiplex) {
    const ResultsByStem results = resultsOf(plan, folders);
    MultiplexReport pool;
    const bool pooled = multiplex && checkPool(plan, folders, results, *multiplex, pool);
    std::string error;
    if (!writeReports(plan, folders, results, pooled ? &pool.column : nullptr, error))
        return fail(error);
    for (const std::string& line : warningLines(plan.list, results))
        say(line);
    int designed = 0, noPair = 0, noSpecificPair = 0, failed = 0;
    for (const auto& [stem, result] : results)
        (result.status == SnpStatus::Designed         ? designed
         : result.status == SnpStatus::NoPair         ? noPair
         : result.status == SnpStatus::NoSpecificPair ? noSpecificPair
                                                      : failed)++;
    const std::size_t notRun = plan.snps.size() - results.size();
    // Only a widening design tells a SNP without a specific pair apart.
    const std::string unspecific =
        plan.widens ? std::to_string(noSpecificPair) + " without a specific pair, " : std::string();
    std::cerr << PROGRAM << ": " << designed << " designed, " << noPair << " without a pair, " << unspecific
              << failed << " failed, " << counted(plan.list.bad.size(), "bad line") << ", " << notRun
              << " not run: " << folders.root << "/" << PAIRS_FILE << ", "
              << (plan.writesAssays ? folders.root + "/" + ASSAYS_FILE + ", " : std::string()) << folders.root
              << "/" << SUMMARY_FILE << std::endl;
    return failed > 0 || !plan.list.bad.empty() || notRun > 0 || (multiplex && !pooled) ? 1 : 0;
}

// Whether a SNP is to be designed: it has no finished result, or it is the one asked for.
bool toDesign(const PlannedSnp& planned, const ResultsByStem& done, const std::string& onlyStem) {
    if (!onlyStem.empty() && planned.snp.stem != onlyStem)
        return false;
    const auto found = done.find(planned.snp.stem);
    return found == done.end() || found->second.status == SnpStatus::Failed;
}

// shared: the settings every SNP's run starts from; sharedRun: the same as those runs read them.
int designSnps(const BatchOptions& options, const BatchPlan& plan, const SettingsMap& shared,
               const RunSettings& sharedRun, const std::string& baseDir, const std::string& primer3Text,
               const BatchFolders& folders, const SourceRecord& sources, const MultiplexRun* multiplex) {
    std::vector<const PlannedSnp*> damaged;
    const ResultsByStem done = resultsOf(plan, folders, &damaged);
    for (const PlannedSnp* planned : damaged)
        if (options.onlyStem.empty() || planned->snp.stem == options.onlyStem)
            std::cerr << PROGRAM << ": the result file " << folders.resultOf(planned->snp.stem)
                      << " is damaged (cut, or not as it was written): " << planned->snp.id
                      << " is designed again" << std::endl;
    std::vector<const PlannedSnp*> chosen;
    for (const PlannedSnp& planned : plan.snps)
        if (toDesign(planned, done, options.onlyStem))
            chosen.push_back(&planned);
    const bool one = options.task == BatchTask::DesignOne;
    std::string error;
    if (!one) {
        std::cerr << PROGRAM << ": " << counted(plan.snps.size(), "SNP") << ", "
                  << counted(plan.list.bad.size(), "bad line") << "; " << plan.snps.size() - chosen.size()
                  << " done before, " << chosen.size() << " to design" << std::endl;
        if (!chosen.empty())
            indexDatabaseOnce(sharedRun, folders);
        // Built once here, so that the runs side by side do not wait on each other for it.
        if (!chosen.empty() && sharedRun.sites.engine == SiteEngine::index &&
            !buildSiteIndex(sharedRun, error))
            std::cerr << PROGRAM << ": warning: " << error << "; each SNP's run will say why" << std::endl;
    }
    if (!chosen.empty() && !plan.primer3Copy.empty() &&
        !writePrimer3Copy(plan.primer3Copy, primer3Text, error))
        return fail(error);
    // A whole batch holds its folder alone: no SNP runs from another settings' copy.
    if (!one)
        removeOtherPrimer3Copies(folders.work, plan.primer3Copy);
    std::vector<BatchJob> jobs;
    for (const PlannedSnp* planned : chosen) {
        const std::string workdir = folders.workdirOf(planned->snp.stem);
        const auto start = [&, planned, workdir](JobStart& job, std::string& unmade) {
            const SettingsMap settings = plannedSettings(plan, *planned, shared, baseDir);
            if (!layOutSnpWorkdir(workdir, settings, unmade))
                return false;
            for (const std::string& path : sourceFilesOf(settings))
                if (const std::optional<SourceIdentity> identity = sources.identityOf(path))
                    job.sources.emplace_back(path, *identity);
            job.run = snpRunOf(settings);
            return true;
        };
        jobs.push_back({planned->snp.id, planned->snp.line, workdir, folders.resultOf(planned->snp.stem),
                        planned->identity, start});
    }
    BatchRunOptions run;
    run.parallel = one ? 1 : (options.jobs > 0 ? options.jobs : usableCores());
    // One SNP of a workflow engine's runs side by side with others: its cores are those -j gives it (the
    // engine's threads for the job), one when it gives none.
    if (one)
        run.cores = options.jobs > 0 ? options.jobs : 1;
    run.keepWorkdirs = options.keepWorkdirs;
    run.terminal = !one && isatty(STDERR_FILENO);
    const bool interrupted = !runBatchJobs(jobs, run, std::cerr);
    if (!one) {
        const int status = gatherResults(plan, folders, multiplex);
        return interrupted ? 130 : status;
    }
    if (interrupted)
        return 130;
    // A workflow engine retries a job that fails: a failed design must not pass for a finished one.
    const ResultsByStem results = resultsOf(plan, folders);
    const auto result = results.find(options.onlyStem);
    if (result == results.end())
        return 1;
    for (const std::string& line : warningLines(plan.list, {{result->first, result->second}}))
        say(line);
    return result->second.status == SnpStatus::Failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    writeWholeLines();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (answeredHelpOrVersion(arguments, PROGRAM, BATCH_USAGE, std::cout))
        return 0;
    BatchOptions options;
    std::string error;
    if (!parseBatchOptions(arguments, options, error)) {
        std::cerr << PROGRAM << ": " << error << "\n" << BATCH_USAGE;
        return 2;
    }
    if (options.task == BatchTask::Help) {
        std::cout << BATCH_USAGE;
        return 0;
    }
    if (const std::string why = unreadableFileReason(fileName::SETTINGS); !why.empty())
        return fail(std::string("no readable ") + fileName::SETTINGS + " in the working directory (" + why +
                    "): run quorlen-batch in a Quorlen working directory");
    configIO<std::string, std::string> settingsFile("", "");
    settingsFile.loadFile(fileName::SETTINGS, false);
    SettingsMap shared(settingsFile.begin(), settingsFile.end());
    for (const std::string& warning : tidySettingValues(shared))
        std::cerr << PROGRAM << ": warning: " << warning << std::endl;
    const std::string baseDir = fs::current_path().string();
    const bool one = options.task == BatchTask::DesignOne;
    // Told once a batch: a workflow engine's SNP by SNP runs leave it to its listing.
    if (!options.genome.empty() && !takeGenomeAsDatabase(options.genome, baseDir, shared, !one, error))
        return fail(error);
    const RunSettings sharedRun = sharedRunSettings(shared, baseDir);
    if (options.task == BatchTask::BuildIndex || options.task == BatchTask::DesignAll)
        indexVariantsOnce(sharedRun);
    if (options.task == BatchTask::BuildIndex) {
        // The workflow asks for it whatever the settings; with BLAST's search there is nothing to build.
        if (sharedRun.sites.engine != SiteEngine::index) {
            std::cerr << PROGRAM << ": the settings find where primers bind with BLAST ("
                      << settingKey::PCR_SEARCH_ENGINE << " is not INDEX): no site index to build"
                      << std::endl;
            return 0;
        }
        return buildSiteIndex(sharedRun, error) ? 0 : fail(error);
    }

    std::ifstream input(options.snpFile);
    if (!input)
        return fail("cannot read the SNP file " + options.snpFile + ": " + std::strerror(errno));
    std::string firstLine;
    std::getline(input, firstLine);
    input.clear();
    input.seekg(0);
    // The settings files are read here once: every SNP of the batch is designed from the same text.
    std::string primer3Text;
    if (!readPrimer3Settings(sharedRun, baseDir, primer3Text, error))
        return fail(error);
    // Absolute: each SNP's run works in a folder of its own, and writes its result from there.
    const std::string root = absoluteFrom(baseDir, options.outputFolder);
    const BatchFolders folders{root, root + "/" + RESULTS_FOLDER, root + "/" + WORK_FOLDER};
    SourceRecord sources(root + "/" + SOURCES_FILE);
    const std::string primer3Copy =
        sharedRun.primer3.constraints.empty() ? std::string() : primer3CopyPath(folders.work, primer3Text);
    const SnpInputFormat format = snpInputFormatOf(options.snpFile, firstLine);
    const BatchPlan plan = planBatch(parseSnpList(input, format, sharedRun.assay.type), shared, baseDir,
                                     options.genome, primer3Text, primer3Copy, sources);
    if (!one)
        tellList(plan, options.task == BatchTask::List ? std::string() : root + "/" + SUMMARY_FILE);
    if (options.task == BatchTask::List) {
        // The hash of what a SNP's result is designed from: a workflow engine designs it again when it
        // changes.
        for (const PlannedSnp& planned : plan.snps)
            std::cout << planned.snp.stem << "\t" << planned.identity << "\n";
        return 0;
    }

    std::error_code failure;
    for (const std::string& folder : {folders.results, folders.work})
        if (fs::create_directories(folder, failure); failure)
            return fail("cannot make the folder " + folder + ": " + failure.message());
    if (!sources.save(error))
        std::cerr << PROGRAM << ": warning: " << error << "; the next run reads the batch's files again"
                  << std::endl;
    // One batch a folder; SNPs designed one by one (a workflow engine) may share it, one process a SNP.
    bool held = false;
    const std::optional<FileLock> batchLock =
        FileLock::acquire(folders.root + "/" + LOCK_FILE,
                          one ? FileLock::Kind::Shared : FileLock::Kind::Exclusive, false, error, &held);
    if (!batchLock)
        return fail(held ? "another quorlen-batch works in " + folders.root +
                               "; wait for it or choose another -o"
                         : error);
    std::optional<FileLock> snpLock;
    if (one) {
        if (std::none_of(plan.snps.begin(), plan.snps.end(),
                         [&](const PlannedSnp& planned) { return planned.snp.stem == options.onlyStem; }))
            return fail("no SNP to design is called '" + options.onlyStem + "' in " + options.snpFile +
                        " (quorlen-batch --list names them)");
        snpLock = FileLock::acquire(folders.results + "/" + options.onlyStem + ".lock",
                                    FileLock::Kind::Exclusive, false, error, &held);
        if (!snpLock)
            return fail(held ? "SNP '" + options.onlyStem + "' is being designed by another process" : error);
    }
    std::optional<MultiplexRun> multiplex;
    if (options.multiplex) {
        multiplex.emplace();
        if (!readMultiplexRun(shared, sharedRun, baseDir, *multiplex, error))
            return fail(error);
        multiplex->jobs = options.jobs > 0 ? options.jobs : usableCores();
        multiplex->tempFolder = folders.work;
    }
    const MultiplexRun* pool = multiplex ? &*multiplex : nullptr;
    if (options.task == BatchTask::Gather)
        return gatherResults(plan, folders, pool);
    return designSnps(options, plan, shared, sharedRun, baseDir, primer3Text, folders, sources, pool);
}
