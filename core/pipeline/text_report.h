// The four result tables of a run as plain text: left, right, Primer3's pairs, every combination.
#pragma once

#include <ostream>

#include "core/pipeline/result_sections.h"
#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"

// Prints the tables of these rows with contig positions taken through contig; leaves out's precision at 8.
void writeResultTables(const resultSections& sections, fastaLoader& contig, std::ostream& out);
// The tables of the set's result sections.
void displayResult(primerSet& set, fastaLoader& contig, std::ostream& out);
void displayResult(primerSet& set, fastaLoader& contig);
