// quorlen-blastall: legacy `blastall -p blastn ... -m 5` over BLAST+, for pipelines written for blastall.
#include <iostream>

#include "compat/blastall/blastall_run.h"
#include "core/config/file_names.h"
#include "core/config/setting_keys.h"
#include "core/text/line_streams.h"
#include "core/text/program_help.h"

namespace {

// Turns the command line into one call of runBlastall and hands its result back as the exit
// status. Help and version requests are answered first and end the program with status 0, before a
// search starts. The usage text takes the names of the setting and the settings file from the
// shared constants, so it follows when they change.
const std::string USAGE =
    std::string(
        "usage: quorlen-blastall -p blastn -i QUERY -d DATABASE -o REPORT -m 5 [-e EVALUE] [-F T|F] [-W N]\n"
        "                        [-r N] [-q N] [-G N] [-E N] [-a N] [-z N]\n"
        "Legacy blastall's blastn search and its -m 5 report, done by BLAST+: searches the FASTA queries of "
        "QUERY\n"
        "in the FASTA file DATABASE (whose BLAST index it builds beside it when missing or out of date) and\n"
        "writes REPORT and, beside it, REPORT.alignments. The options mean what they meant to blastall. "
        "Quorlen's\n"
        "runs call it through ") +
    settingKey::BLAST_BIN_PATH + " of " + fileName::SETTINGS + "; it reads no settings file itself.\n";

} // namespace

int main(int argc, char** argv) {
    writeWholeLines();
    // Leaves out argv[0], the program's own name: "-p blastn" arrives as two strings.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (answeredHelpOrVersion(arguments, "quorlen-blastall", USAGE, std::cout))
        return 0;
    return runBlastall(arguments, std::cerr);
}
