// The scorer plug-in from start to end: rules from the arguments, hits in, answer out.
#pragma once

#include <string>
#include <vector>

// Scores "plugin/temp/hits.in" of the working directory by the rules in arguments and writes the answer to
// the file that "quorlen.conf" names under CORE_PLUGIN_TEMP OUT. Returns 0, or 1 after one line on standard
// error saying what went wrong.
int runScorer(const std::vector<std::string>& arguments);
