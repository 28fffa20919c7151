// A left/right combination with its integer combined score, as the reports rank them.
#pragma once

#include <string>

class Primer_data;

struct Primer_pair {
    Primer_data* left = nullptr;
    Primer_data* right = nullptr;
    int score = 0;
    // The Primer3 pair rule the combination breaks, in a few words; empty when it passes or went unchecked.
    std::string brokenRule;
};
