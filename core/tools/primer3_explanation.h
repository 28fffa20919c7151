// Primer3's own account of a search (its EXPLAIN and WARNING lines), read from its answer and put in words.
#pragma once

#include <istream>
#include <string>
#include <vector>

// What Primer3 said about the primers and pairs it tried; an empty text where it said nothing.
struct Primer3Account {
    std::string left;                  // PRIMER_LEFT_EXPLAIN, e.g. "considered 93, too many Ns 93, ok 0"
    std::string right;                 // PRIMER_RIGHT_EXPLAIN
    std::string pair;                  // PRIMER_PAIR_EXPLAIN
    std::vector<std::string> warnings; // PRIMER_WARNING, one entry per warning
};

// The EXPLAIN and WARNING lines of a Primer3 answer record (whole lines: their values hold blanks).
Primer3Account readPrimer3Account(std::istream& answer);
// An EXPLAIN value in words, counts first: "considered 212, too many Ns 97, high tm 115, ok 0" gives
// "212 considered, 97 too many Ns, 115 high Tm". An "ok 0" is left out.
std::string explainCounts(const std::string& explain);
// The count after "ok", or -1 when the value has none.
int acceptedCount(const std::string& explain);
// What Primer3 warned of and, when it proposed no pair, why: "no right primer: 0 considered".
std::vector<std::string> primer3AccountLines(const Primer3Account& account, int pairsFound);
