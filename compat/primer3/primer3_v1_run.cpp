// Runs the real Primer3 on version-1 input, which Primer3 2.x no longer reads itself.
#include "compat/primer3/primer3_v1_run.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "compat/primer3/v1_tags.h"
#include "core/pipeline/shell_command.h"

namespace {

const char* const programName = "quorlen-primer3-v1";

std::string temporaryDirectory() {
    const char* fromEnvironment = std::getenv("TMPDIR");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : "/tmp";
}

} // namespace

int runPrimer3V1(std::istream& in) {
    std::string pattern = temporaryDirectory() + "/quorlen-primer3-v1.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd == -1) {
        std::cerr << programName << ": cannot create a temporary file " << pattern << ": "
                  << std::strerror(errno) << '\n';
        return 1;
    }
    close(fd);
    std::string inputPath = name.data();

    std::ofstream rewritten(inputPath, std::ios::binary | std::ios::trunc);
    rewriteV1Input(in, rewritten);
    rewritten.close();
    if (!rewritten) {
        std::cerr << programName << ": cannot write the temporary file " << inputPath << '\n';
        std::remove(inputPath.c_str());
        return 1;
    }

    CommandResult result = runShellCommand(
        "primer3_core --strict_tags --default_version=1 < " + shellQuote(inputPath), "primer3_core");
    std::remove(inputPath.c_str());
    if (!result.ok())
        std::cerr << programName << ": " << result.failure << '\n';
    return result.exitStatus < 0 ? 1 : result.exitStatus;
}
