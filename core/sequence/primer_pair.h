// A left/right combination with its integer combined score, as the reports rank them.
#pragma once

#include <optional>
#include <string>

class Primer_data;

struct Primer_pair {
    Primer_data* left = nullptr;
    Primer_data* right = nullptr;
    int score = 0;
    // The Primer3 pair rule the combination breaks, in a few words; empty when it passes or went unchecked.
    std::string brokenRule;
    // The product's Tm (degrees Celsius) as Primer3 gave it; none when it gave none.
    std::optional<double> productTm;
};
