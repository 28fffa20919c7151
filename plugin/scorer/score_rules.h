// The scorer's method text: rules NAME:GAPFACTOR:LETTERFACTOR, each naming one key of the answer.
#pragma once

#include <string>
#include <vector>

struct scoreRule {
    std::string name;
    double gapFactor = 0.0;
    double letterFactor = 0.0;
};

// One rule per blank-separated word of the arguments. False with error naming the first malformed word:
// not three fields, a factor that is not a finite number, or a name that is empty, holds "=", would read as
// a comment or continuation line, repeats, or is HITS or BASEHITS.
[[nodiscard]] bool parseScoreRules(const std::vector<std::string>& arguments, std::vector<scoreRule>& rules,
                                   std::string& error);
