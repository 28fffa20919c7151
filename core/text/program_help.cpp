// --help and --version, answered alike by every program.
#include "core/text/program_help.h"

#include <algorithm>

std::string versionLine(const std::string& program) {
    return program + " (Quorlen) " + QUORLEN_VERSION;
}

bool answeredHelpOrVersion(const std::vector<std::string>& arguments, const std::string& program,
                           const std::string& usage, std::ostream& out) {
    // Anywhere on the line, as a user adds it to the command that just failed.
    const auto has = [&](const char* option) {
        return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
    };
    if (has("--help"))
        out << usage
            << "--help prints this and --version the version; neither runs anything. Each program has a man\n"
            << "page (man " << program << "), and docs/settings.md lists every setting of quorlen.conf.\n";
    else if (has("--version"))
        out << versionLine(program) << '\n';
    else
        return false;
    out.flush();
    return true;
}
