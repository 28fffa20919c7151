// quorlen-batch's command line.
#include "batch/batch_options.h"

#include "core/text/text_utils.h"

// Turns the command line into a BatchOptions, or into one error text for the first problem met. A
// first pass looks only for help; a second reads the arguments left to right, with setTask
// guarding the choice of task. Checks that depend on several options wait until all are read, so
// the order of options does not matter. On failure the options may be partly filled, so a caller
// must not use them after false.
const char* const BATCH_USAGE =
    "usage: quorlen-batch [-j N] [-o DIR] [-g GENOME] [--keep] [--multiplex] SNPFILE\n"
    "       quorlen-batch --list [-o DIR] [-g GENOME] SNPFILE\n"
    "       quorlen-batch --only STEM [-j N] [-o DIR] [-g GENOME] SNPFILE\n"
    "       quorlen-batch --gather [-o DIR] [-g GENOME] [--multiplex] SNPFILE\n"
    "       quorlen-batch --index [-g GENOME]\n"
    "       quorlen-batch --help\n"
    "SNPFILE: a TSV (id, contig, position, optional margin and ref) or a VCF (CHROM, POS, ID, REF, ALT)\n"
    "with -g GENOME, the FASTA whose records the SNPs name; GENOME is then the BLAST database and the site\n"
    "index's too, in place of quorlen.conf's CORE_BLAST_DATABASE PATH and CORE_BLAST_CONTIG FILENAME. A REF\n"
    "or ref that is not the genome's base makes a bad line.\n"
    "With CORE_ASSAY TYPE KASP, TAQMAN or CAPS, a VCF's REF/ALT are the SNP's alleles (several ALT alleles\n"
    "or an indel make a bad line) and a TSV may have an alleles column (C/T, the genome's base first) that\n"
    "a header line names; every SNP's best assay goes to DIR/assays.tsv.\n"
    "Run it in a Quorlen working directory, whose quorlen.conf holds the settings; results go to DIR\n"
    "(default \"batch\"): pairs.tsv, summary.tsv (and assays.tsv, runs.json, multiplex.tsv as asked).\n"
    "--multiplex checks the designed SNPs' pairs as one pool (dimers, products across assays), swaps pairs\n"
    "where they conflict and writes what is left to DIR/multiplex.tsv.\n"
    "--index builds the index of where primers bind for the settings' database, e.g. before a cluster run.\n"
    "-j N: SNPs designed at once (default: the usable cores), which share the cores for BLAST; with --only,\n"
    "the cores the one SNP's BLAST may use (default 1: a workflow engine runs such jobs side by side).\n";

namespace {

// DesignAll doubles as "no task named yet", so the first task option replaces it and a second one
// is refused, even a repeat: --list --list fails as --list --only does.
bool setTask(BatchOptions& options, BatchTask task, const std::string& option, std::string& error) {
    if (options.task != BatchTask::DesignAll) {
        error = option + " cannot be combined with --list, --only, --gather or --index";
        return false;
    }
    options.task = task;
    return true;
}

} // namespace

bool parseBatchOptions(const std::vector<std::string>& args, BatchOptions& options, std::string& error) {
    // A pass of its own, so that help wins over errors elsewhere: "-j x --help" gives the usage,
    // not a complaint about x. It returns before the SNP file is required.
    for (const std::string& arg : args)
        if (arg == "-h" || arg == "--help") {
            options.task = BatchTask::Help;
            return true;
        }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "-j" || arg == "-o" || arg == "-g" || arg == "--only";
        // Checked before any branch runs, so each args[++i] below stays within the list.
        if (takesValue && i + 1 == args.size()) {
            error = arg + " needs a value";
            return false;
        }
        if (arg == "-j") {
            // The increment consumes the value, so the message below finds it at args[i], while
            // arg still refers to the option itself. "-j 0" is refused: the 0 in BatchOptions
            // means only that no -j was given.
            const std::optional<int> jobs = wholeNumberOf(args[++i]);
            if (!jobs || *jobs < 1) {
                error = "-j needs a whole number of at least 1, not '" + args[i] + "'";
                return false;
            }
            options.jobs = *jobs;
        } else if (arg == "-o") {
            options.outputFolder = args[++i];
        } else if (arg == "-g") {
            options.genome = args[++i];
        } else if (arg == "--only") {
            if (!setTask(options, BatchTask::DesignOne, arg, error))
                return false;
            options.onlyStem = args[++i];
        } else if (arg == "--list" || arg == "--gather") {
            if (!setTask(options, arg == "--list" ? BatchTask::List : BatchTask::Gather, arg, error))
                return false;
        } else if (arg == "--index") {
            if (!setTask(options, BatchTask::BuildIndex, arg, error))
                return false;
        } else if (arg == "--keep") {
            options.keepWorkdirs = true;
        } else if (arg == "--multiplex") {
            options.multiplex = true;
        } else if (!arg.empty() && arg[0] == '-') {
            // A value that begins with a dash does not get here, as its option has already
            // consumed it. A lone "-" does, and is refused.
            error = "unknown option '" + arg + "'";
            return false;
        } else if (!options.snpFile.empty()) {
            error = "one SNP file only: '" + options.snpFile + "' and '" + arg + "'";
            return false;
        } else {
            // An empty argument also lands here and leaves snpFile empty, so it ends as "no SNP
            // file named".
            options.snpFile = arg;
        }
    }
    // The pool is the whole batch's: one SNP, a listing or the index has none.
    if (options.multiplex && options.task != BatchTask::DesignAll && options.task != BatchTask::Gather) {
        error = "--multiplex checks a whole batch: not with --list, --only or --index";
        return false;
    }
    // The index is the database's, named by the settings: a SNP file would have no use.
    if (options.task == BatchTask::BuildIndex) {
        if (!options.snpFile.empty())
            error = "--index takes no SNP file, not '" + options.snpFile + "'";
        // Returns ahead of the checks below, which ask for the SNP file and output folder that
        // this task goes without.
        return options.snpFile.empty();
    }
    if (options.snpFile.empty()) {
        error = "no SNP file named";
        return false;
    }
    // The default is "batch", so this is empty only when -o was given an empty value.
    if (options.outputFolder.empty()) {
        error = "-o needs a folder name";
        return false;
    }
    return true;
}
