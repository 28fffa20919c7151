// The scorer's answer for one primer: a sum per rule, the hit count and the per-base hit counts.
#pragma once

#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "plugin/scorer/score_rules.h"

using scoreAnswer = std::map<std::string, std::string>;

// The hit texts, one a line, each read from the primer's 3' end; a last line without a line end counts too.
std::vector<std::string> readHitLines(std::istream& in);
// HITS: the number of hits. BASEHITS: from the 3' end, how many hits have a base (not a gap) at each place,
// as a comma list. And for each rule, under its name, the sum of the built-in scorer over the hits with the
// rule's factors, the 3' end weighed highest.
scoreAnswer computeScoreAnswer(const std::vector<std::string>& hitLines, const std::vector<scoreRule>& rules);
// The shortest text that atof reads back as the same double; integers come out without a fraction.
std::string formatScoreNumber(double value);
// One KEY=VALUE line per entry, in key order.
void writeScoreAnswer(std::ostream& out, const scoreAnswer& answer);
