// --help and --version, answered alike by every program before it reads, locks or writes anything.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// "quorlen-cli (Quorlen) alpha": the build's version, named once in CMakeLists.txt.
std::string versionLine(const std::string& program);

// True when an argument is --help or --version: usage (then a line on these options and on the README) or
// the version line went to out, and the program ends with status 0 at once. False for any other command line.
[[nodiscard]] bool answeredHelpOrVersion(const std::vector<std::string>& arguments,
                                         const std::string& program, const std::string& usage,
                                         std::ostream& out);
