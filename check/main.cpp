// quorlen-check: where primers a lab already has bind in the database and what each pair amplifies, from the
// site index and the binding rules of the working folder's settings.
#include <iostream>
#include <sstream>

#include "check/check_arguments.h"
#include "core/config/file_names.h"
#include "core/config/setting_check.h"
#include "core/config/setting_keys.h"
#include "core/config/setting_loader.h"
#include "core/design/primer_check.h"
#include "core/design/run_settings.h"
#include "core/report/check_report.h"
#include "core/sequence/degenerate_primer.h"
#include "core/system/file_text.h"
#include "core/text/line_streams.h"
#include "core/text/program_help.h"
#include "core/text/progress_hook.h"
#include "core/tools/run_failure.h"

namespace {

const char* const PROGRAM = "quorlen-check";

// Key names and limits are joined in from the constants the code itself uses, so the help follows
// when one changes. The std::string around the first piece makes each + a string join; two bare
// character pointers cannot be added.
const std::string USAGE =
    std::string(
        "usage: quorlen-check LEFT RIGHT [-KEY VALUE ...]\n"
        "       quorlen-check FILE [-KEY VALUE ...]\n"
        "Checks primer pairs a lab already has: where each primer binds in the BLAST database and what\n"
        "each pair amplifies there. Run it in a Quorlen working directory: the database (") +
    settingKey::BLAST_DATABASE_PATH + ", " + settingKey::BLAST_CONTIG_FILENAME + "),\nthe binding rules (" +
    settingKey::PCR_THREE_PRIME_BASES + ", " + settingKey::PCR_THREE_PRIME_MISMATCHES + ", " +
    settingKey::PCR_MISMATCHES + "), the\nsearch (" + settingKey::PCR_SEARCH_MISMATCHES + ", " +
    settingKey::PCR_SEARCH_SITE_LIMIT + ") and the largest product (" + settingKey::PCR_MAX_PRODUCT_SIZE +
    ")\ncome from its " + fileName::SETTINGS +
    "; each -KEY VALUE pair sets one of them for this run.\n"
    "Every primer is searched through the database's site index (built beside it on first use), all of\n"
    "them in one pass.\n"
    "LEFT RIGHT  the two primers of one pair, 5' to 3'\n"
    "FILE        a tab-separated list, one pair a line, under a header line naming the columns name,\n"
    "            left, right and, optionally, probe (the probe's sites are listed; products are the\n"
    "            left and right primers')\n"
    "A primer may hold IUPAC codes (R Y K M S W B D H V N): each primer it stands for is searched, at\n"
    "most " +
    std::to_string(MOST_PRIMER_EXPANSIONS) +
    " of them, and every site is listed with the expansion that binds there.\n"
    "The output is one block a pair: the verdict first (\"specific (one product)\", \"N products\", \"no\n"
    "product\"), then each primer's binding sites (record, start, end, strand, mismatches in all and at\n"
    "the 3' end) and the pair's products (record, start, end, size, kind, each end's primer and\n"
    "mismatches).\n"
    "Exit status 0 when every pair was checked, 1 when one could not be (a letter that is no base, a\n"
    "primer of fewer than " +
    std::to_string(LEAST_CHECKED_PRIMER) + " bases or more than " + std::to_string(MOST_PRIMER_EXPANSIONS) +
    " expansions, a line without both primers),\nnamed on standard error with its line, or when the "
    "settings, "
    "the list or the database cannot be read.\n";

// Joins the whole line before writing, so it reaches std::cerr as one insertion.
void tell(const std::string& text) {
    std::cerr << std::string(PROGRAM) + ": " + text + "\n";
}

// The pairs the inputs name; false with error when the list cannot be read.
bool pairsOf(const std::vector<std::string>& inputs, CheckList& list, std::string& error) {
    // main lets through one or two inputs only, so whatever is not a pair of primers is a single
    // list path and inputs[0] exists.
    if (inputs.size() == 2) {
        list.pairs.push_back({0, "", inputs[0], inputs[1], ""});
        return true;
    }
    // Asked before reading because fileText hands back text alone, with no reason to show the
    // user.
    if (const std::string why = unreadableFileReason(inputs[0]); !why.empty()) {
        error = "cannot read the list " + inputs[0] + ": " + why;
        return false;
    }
    if (!parseCheckList(fileText(inputs[0]), list, error)) {
        error = "the list " + inputs[0] + " does not read: " + error;
        return false;
    }
    return true;
}

} // namespace

// Works from the cheapest refusal to the dearest step: arguments, settings, the list, then the
// search. Tables go to standard output and everything else to standard error, so the output can be
// redirected whole.
int main(int argc, char** argv) {
    writeWholeLines();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Answered before the arguments are split, so help needs neither inputs nor a settings file.
    if (answeredHelpOrVersion(arguments, PROGRAM, USAGE, std::cout))
        return 0;
    const CheckArguments split = splitCheckArguments(arguments);
    // Counts bare arguments only: "LEFT RIGHT -KEY 5" has two inputs and passes, while a third
    // primer is refused.
    if (split.inputs.empty() || split.inputs.size() > 2) {
        tell("give two primers (LEFT RIGHT) or one list (FILE), not " + std::to_string(split.inputs.size()) +
             " arguments besides -KEY VALUE pairs; --help says more");
        return 1;
    }
    // Only a warning, since the command line may supply the settings needed.
    if (const std::string why = unreadableFileReason(fileName::SETTINGS); !why.empty())
        tell(std::string("warning: no readable ") + fileName::SETTINGS + " in the working directory (" + why +
             "); only the command line's settings apply");
    // The loader's echo of the command line says nothing a check's reader needs.
    std::ostringstream loaderEcho;
    RunHooks hooks;
    // The hook holds the address of a local stream, so loaderEcho must outlive the loading; its
    // text is never printed.
    hooks.echo = &loaderEcho;
    installRunHooks(hooks);
    // argv[0] fills the program's slot, so one "-KEY VALUE" pair gives a count of 3. The other
    // pointers lead into split.settings, which must stay unaltered while the loader reads them.
    std::vector<char*> settingArgv{argv[0]};
    for (const std::string& argument : split.settings)
        settingArgv.push_back(const_cast<char*>(argument.c_str()));
    pd_loadSetting(static_cast<int>(settingArgv.size()), settingArgv.data());
    // Tells every argument error before stopping, so the user can mend them in one go.
    for (const std::string& error : cio.argumentErrors)
        tell(error);
    if (!cio.argumentErrors.empty())
        return 1;
    for (const std::string& warning : settingWarnings())
        tell("warning: " + warning);
    RunSettings run;
    std::string error;
    // Reads cio, so it has to follow pd_loadSetting.
    if (!readRunSettings(cio, run, error)) {
        tell(error);
        return 1;
    }
    CheckList list;
    // Read before checkPairs, so a faulty list costs no index building or search.
    if (!pairsOf(split.inputs, list, error)) {
        tell(error);
        return 1;
    }
    // The index's building, when it must be built, on standard error, apart from the table.
    hooks.echo = &std::cerr;
    installRunHooks(hooks);
    CheckRun checked;
    try {
        // All pairs go in one call, so a RunFailure ends the run before any block is written.
        checked = checkPairs(list, {run.database, run.sites, run.ranking.maxProductSize});
    } catch (const RunFailure& failure) {
        tell(failure.what());
        return 1;
    }
    // Names the database's records for the blocks; without them nothing is printed, even though
    // the search is done.
    const std::optional<RecordNames> records = RecordNames::ofDatabase(run.database, error);
    if (!records) {
        tell(error);
        return 1;
    }
    bool allChecked = true;
    for (const PairCheck& check : checked.pairs) {
        writeCheckBlock(check, *records, std::cout);
        // A refused pair still gets its block and the loop goes on: with the second of three
        // refused, three blocks are written, one message is told and the exit status is 1.
        if (!check.refusal.empty()) {
            tell(checkedPairLabel(check.pair) + " was not checked: " + check.refusal);
            allChecked = false;
        }
    }
    return allChecked ? 0 : 1;
}
