// quorlen-check's command line: the primers or the list to check, apart from the -KEY VALUE pairs that set
// the run's settings as they do for quorlen-cli.
#pragma once

#include <string>
#include <vector>

struct CheckArguments {
    std::vector<std::string> inputs;   // LEFT RIGHT, or the list's FILE
    std::vector<std::string> settings; // each -KEY and its VALUE, in their order
};

// An argument beginning with "-" names a key and the bare argument after it is its value, as the settings'
// loader reads them; every other bare argument is an input.
CheckArguments splitCheckArguments(const std::vector<std::string>& arguments);
