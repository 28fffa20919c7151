// quorlen-primer3-v1: reads a Primer3 version-1 input on standard input and runs Primer3 2.x on it.
#include <iostream>

#include "compat/primer3/primer3_v1_run.h"
#include "core/config/file_names.h"
#include "core/config/setting_keys.h"
#include "core/text/line_streams.h"
#include "core/text/program_help.h"

namespace {

// Passes standard input to runPrimer3V1 and returns its result as the exit status, unless the
// arguments ask for help or the version, which are answered on standard output.
const std::string USAGE = std::string("usage: quorlen-primer3-v1 < INPUT\n"
                                      "Reads Primer3's version-1 input (TAG=VALUE lines, each record ended "
                                      "by a line \"=\") on standard input,\n"
                                      "has Debian's primer3_core answer it and writes the answer to standard "
                                      "output. Quorlen's runs call it\n"
                                      "through ") +
                          settingKey::PRIMER3_BIN_PATH + " of " + fileName::SETTINGS +
                          ", with the Primer3 settings that\n" + settingKey::PRIMER3_CONSTRAINTS +
                          " names in the input; it reads no settings file itself.\n";

} // namespace

int main(int argc, char** argv) {
    writeWholeLines();
    // Comes before the input is read, so asking for help needs no record on standard input. The
    // arguments serve this check alone; none reach runPrimer3V1.
    if (answeredHelpOrVersion(std::vector<std::string>(argv + 1, argv + argc), "quorlen-primer3-v1", USAGE,
                              std::cout))
        return 0;
    // The input is read to its end before primer3_core starts. A negative status comes back as 1;
    // others pass through unchanged.
    return runPrimer3V1(std::cin);
}
