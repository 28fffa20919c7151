// A left/right combination with its integer combined score, as the reports rank them.
#pragma once

class Primer_data;

struct Primer_pair {
    Primer_data* left = nullptr;
    Primer_data* right = nullptr;
    int score = 0;
};
