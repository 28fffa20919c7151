// quorlen-cli: one design run from the settings and the command line, then the four result tables and a
// summary.
#include <fstream>
#include <iostream>

#include "core/config/file_names.h"
#include "core/config/file_text.h"
#include "core/config/setting_check.h"
#include "core/config/setting_loader.h"
#include "core/pipeline/json_export.h"
#include "core/pipeline/pair_export.h"
#include "core/pipeline/pipeline_driver.h"
#include "core/pipeline/product_export.h"
#include "core/pipeline/ranked_result.h"
#include "core/pipeline/run_summary.h"
#include "core/pipeline/text_report.h"
#include "core/sequence/fasta_loader.h"

// Runs one design from start to end, each stage needing the one before: settings are loaded into
// the global cio, turned into a RunSettings, used by runDesign to fill the primer set, and ranked
// into the sections that the tables, the summary and the exports share. Results go to standard
// output and messages to standard error. Errors end the run with status 1, while warnings let it
// continue.
int main(int argc, char** argv) {
    if (const std::string why = unreadableFileReason(fileName::SETTINGS); !why.empty())
        std::cerr << "quorlen-cli: warning: no readable " << fileName::SETTINGS
                  << " in the working directory (" << why << "); only the command line's settings apply"
                  << std::endl;
    pd_loadSetting(argc, argv);
    // All argument errors are shown before giving up, so they can be corrected together.
    for (const std::string& error : cio.argumentErrors)
        std::cerr << "quorlen-cli: " << error << std::endl;
    if (!cio.argumentErrors.empty())
        return 1;
    for (const std::string& warning : settingWarnings())
        std::cerr << "quorlen-cli: warning: " << warning << std::endl;
    RunSettings run;
    std::string error;
    if (!readRunSettings(cio, run, error)) {
        std::cerr << "quorlen-cli: " << error << std::endl;
        return 1;
    }
    primerSet set;
    RunOutcome outcome = runDesign(run, set, nullptr);
    if (!outcome.ok()) {
        std::cerr << "quorlen-cli: " << outcome.failure << std::endl;
        return 1;
    }
    const resultSections sections = rankedResultSections(set, fasta, run);
    writeResultTables(sections, fasta, std::cout);
    printRunSummary(sections, fasta, summaryFactsOf(run, set), std::cout);
    // The exports run in this order and stop at the first failure, so error holds that one's
    // reason. The tables and summary are already printed by then, though the status is 1.
    if (!exportPairsOfRun(sections, fasta, run, error) || !exportProductsOfRun(sections, run, error) ||
        !exportRunJson(sections, set, fasta, run, error)) {
        std::cerr << "quorlen-cli: " << error << std::endl;
        return 1;
    }
    return 0;
}
