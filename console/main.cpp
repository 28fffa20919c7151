// quorlen-cli: one design run from the settings and the command line, then the four result tables, the
// assay table of a design that makes genotyping assays, and a summary.
#include <fstream>
#include <iostream>

#include "core/config/file_names.h"
#include "core/config/setting_check.h"
#include "core/config/setting_keys.h"
#include "core/config/setting_loader.h"
#include "core/config/workdir_lock.h"
#include "core/design/pipeline_driver.h"
#include "core/report/assay_table.h"
#include "core/report/ranked_result.h"
#include "core/report/run_exports.h"
#include "core/report/run_summary.h"
#include "core/report/text_report.h"
#include "core/system/file_text.h"
#include "core/text/line_streams.h"
#include "core/text/program_help.h"

namespace {

const std::string USAGE =
    std::string(
        "usage: quorlen-cli [CONTIG [DATABASE [POSITION]]] [-KEY VALUE ...]\n"
        "Designs PCR primer pairs around one SNP and prints the left primers, the right primers, Primer3's\n"
        "pairs, every left/right combination and a summary. Run it in a Quorlen working directory\n"
        "(scripts/prepare-workdir.sh lays one out): its settings are that directory's quorlen.conf, and\n"
        "each -KEY VALUE pair sets one of them for this run, e.g. -'CORE_GARANTEE SIZE' 60.\n"
        "CONTIG    the FASTA file the SNP lies in (") +
    settingKey::SNP_CONTIG_PATH + ")\nDATABASE  the BLAST database's file name inside " +
    settingKey::BLAST_DATABASE_PATH + " (" + settingKey::BLAST_CONTIG_FILENAME +
    ")\nPOSITION  the SNP's position in the contig (" + settingKey::SNP_LOC + ")\n";

// A line on standard error, in one write.
void tell(const std::string& text) {
    std::cerr << "quorlen-cli: " + text + "\n";
}

} // namespace

int main(int argc, char** argv) {
    writeWholeLines();
    if (answeredHelpOrVersion(std::vector<std::string>(argv + 1, argv + argc), "quorlen-cli", USAGE,
                              std::cout))
        return 0;
    if (const std::string why = unreadableFileReason(fileName::SETTINGS); !why.empty())
        tell(std::string("warning: no readable ") + fileName::SETTINGS + " in the working directory (" + why +
             "); only the command line's settings apply");
    pd_loadSetting(argc, argv);
    for (const std::string& error : cio.argumentErrors)
        tell(error);
    if (!cio.argumentErrors.empty())
        return 1;
    std::string error;
    // Held to the end: the working files and the exports are this run's alone until it has written them.
    const std::optional<FileLock> folderLock = lockWorkingFolder("quorlen-cli", error);
    if (!folderLock) {
        tell(error);
        return 1;
    }
    for (const std::string& warning : settingWarnings())
        tell("warning: " + warning);
    // Before anything can fail the run, so that a failed run leaves no earlier run's export behind.
    if (!removeRunExports(exportFilesOf(cio), error)) {
        tell(error);
        return 1;
    }
    RunSettings run;
    if (!readRunSettings(cio, run, error)) {
        tell(error);
        return 1;
    }
    DesignedRun designed = runDesign(run, RunHooks());
    if (!designed.outcome.ok()) {
        tell(designed.outcome.failure);
        return 1;
    }
    primerSet& set = designed.set;
    fastaLoader& window = designed.window;
    const resultSections sections = rankedResultSections(set, window, run.keys, run.ranking);
    writeResultTables(sections, window, std::cout);
    if (set.assays)
        writeAssayTable(*set.assays, std::cout);
    printRunSummary(sections, window, summaryFactsOf(run, set), std::cout);
    if (!exportRun(sections, set, window, run, error)) {
        tell(error);
        return 1;
    }
    return 0;
}
