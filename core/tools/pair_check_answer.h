// Primer3's answer to a check of primer pairs (PRIMER_TASK=check_primers), one record a pair, read as which
// of its pair rules each pair breaks.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

// What Primer3 answers of one checked pair.
struct CheckedPair {
    std::string brokenRule;          // in a few words; "" when the pair passes
    std::optional<double> productTm; // degrees Celsius; none when the record gives none
};

// The rule a pair breaks, in a few words ("product 293 > 290", "Tm difference 5.2 > 5.0", "pair
// complementarity (any)"), or "" when it passes, and its product's Tm; each record in the answer's order.
// Primer3 returns a checked pair even when it breaks a rule, so its explanation's counts tell: any count
// other than "considered" and "ok" names a broken rule. The size range and the largest Tm difference are read
// from the settings Primer3 echoes into its answer (version-1 or 2.x names). False with error when a record
// holds PRIMER_ERROR or no PRIMER_PAIR_EXPLAIN (the answer says nothing then), or when there are not as many
// records as pairs asked for.
[[nodiscard]] bool readPairCheckAnswer(std::istream& answer, std::size_t pairs,
                                       std::vector<CheckedPair>& checked, std::string& error);
