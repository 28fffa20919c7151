// quorlen-scorer: the default scorer plug-in; its arguments are the rules it scores by.
#include <iostream>
#include <string>
#include <vector>

#include "core/config/file_names.h"
#include "core/config/setting_keys.h"
#include "core/text/line_streams.h"
#include "core/text/program_help.h"
#include "plugin/scorer/scorer_run.h"

namespace {

// The file names and setting keys come from the same constants that scoreHits works with, so the
// help follows when one changes. Under THREEPRIME:0:1.3 a hit of three bases adds 1.3 + 1.69 +
// 2.197 = 5.187, and a gap subtracts 0.
const std::string USAGE =
    std::string(
        "usage: quorlen-scorer NAME:GAPFACTOR:LETTERFACTOR ...\n"
        "The default scorer plug-in: run in a Quorlen working directory, it reads one primer's BLAST hits "
        "from\n") +
    fileName::PLUGIN_HITS +
    " and writes, under each rule's NAME, the sum over the hits to the answer file that\n" +
    settingKey::PLUGIN_TEMP_OUT + " of " + fileName::SETTINGS +
    " names. In a hit the column k places from the primer's 5' end\nadds LETTERFACTOR^k for a base and "
    "subtracts GAPFACTOR^k for a gap. Quorlen's runs call it through\n" +
    settingKey::PLUGIN_SCORER_CMD + ", e.g. quorlen-scorer THREEPRIME:0:1.3 GAPONLY:1.25:0.\n";

} // namespace

int main(int argc, char** argv) {
    writeWholeLines();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Asked before the rules are parsed, since a help option would otherwise be refused as a
    // malformed rule.
    if (answeredHelpOrVersion(arguments, "quorlen-scorer", USAGE, std::cout))
        return 0;
    // Without arguments there are no rules, and the answer holds just HITS and BASEHITS.
    return runScorer(arguments);
}
