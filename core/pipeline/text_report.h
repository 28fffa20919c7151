// The four result tables of a run as plain text: left, right, Primer3's pairs, every combination.
#pragma once

#include <ostream>

#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"

// Prints the tables with contig positions taken through contig; leaves out's precision at 8.
void displayResult(primerSet& set, fastaLoader& contig, std::ostream& out);
void displayResult(primerSet& set, fastaLoader& contig);
