// Runs the real Primer3 on version-1 input, which Primer3 2.x no longer reads itself.
#include "compat/primer3/primer3_v1_run.h"

#include <iostream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "compat/primer3/v1_tags.h"
#include "core/system/fresh_file.h"
#include "core/system/shell_command.h"
#include "core/system/temp_file.h"

namespace {

// Turns the input stream into a temporary file with renamed tags and gives that file to
// primer3_core as its input. The file lives until the function returns, thus for the whole run of
// the program.
const char* const programName = "quorlen-primer3-v1";

} // namespace

int runPrimer3V1(std::istream& in) {
    TempFile input;
    std::string error;
    if (!input.create("quorlen-primer3-v1.", error)) {
        std::cerr << programName << ": " << error << '\n';
        return 1;
    }
    std::ostringstream rewritten;
    rewriteV1Input(in, rewritten);
    // Private to its owner, as mkstemp made it.
    if (!writeFreshFile(input.path(), rewritten.str(), error, S_IRUSR | S_IWUSR)) {
        std::cerr << programName << ": " << error << '\n';
        return 1;
    }

    CommandLine primer3("primer3_core", {"--strict_tags", "--default_version=1"});
    primer3.inputFile = input.path();
    CommandResult result = runCommand(primer3, "primer3_core");
    if (!result.ok())
        std::cerr << programName << ": " << result.failure << '\n';
    return result.exitStatus < 0 ? 1 : result.exitStatus;
}
