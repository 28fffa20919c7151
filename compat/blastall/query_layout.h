// How queries are laid out for blastn so that a query's hits do not depend on the queries searched with it.
//
// blastn keeps one table of diagonals for all queries of a run, its size set by their total length, and
// skips a seed on a diagonal whose slot an earlier extension has passed. A short total makes a query's own
// diagonals share slots, hiding hits (a primer searched alone missed 13-base matches that a batch found);
// queries close together in a run hide each other's. So each query follows a spacer of N's, and every run
// is padded with N's to one fixed total: a query searched alone and in a batch then sees the same table.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "compat/blastall/blast_hsp.h"

// Bases of N before each query, and the total every run of queries is padded to.
constexpr std::size_t SPACER_BASES = 100;
constexpr std::size_t RUN_BASES = 6000;

// One blastn run: the FASTA text it reads and which of the queries it searches, in order.
struct QueryRun {
    std::string fasta;
    std::vector<std::size_t> queries;
    std::size_t searches = 0; // every record blastn answers, spacers and padding included
};

// The runs that search all queries: as many to a run as fit in RUN_BASES; a longer query gets a run alone.
std::vector<QueryRun> layOutQueries(const std::vector<QueryRecord>& queries);
// Where the k-th query of a run is among blastn's answers: each follows its spacer.
constexpr std::size_t searchOfQuery(std::size_t k) {
    return 2 * k + 1;
}
// blastn's messages without those about the spacers and the padding (they hold no bases it can score).
std::string withoutSpacerMessages(const std::string& messages);
