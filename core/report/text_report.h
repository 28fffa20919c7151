// The four result tables of a run as plain text: left, right, Primer3's pairs, every combination.
#pragma once

#include <ostream>
#include <string>

#include "core/report/result_sections.h"
#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"

// A table's title, its heading line between the rules, and its closing rule: the layout every table shares.
void tableHead(const char* title, const std::string& heading, std::ostream& out);
void tableEnd(std::ostream& out);
// A score as the tables print it: 8 significant figures, so from 1e8 on in exponent form (1.5e+08).
std::string tableNumber(double value);
// Prints the tables of these rows with contig positions taken through contig; leaves out's precision at 8.
void writeResultTables(const resultSections& sections, fastaLoader& contig, std::ostream& out);
// The tables of the set's result sections.
void displayResult(primerSet& set, fastaLoader& contig, std::ostream& out);
void displayResult(primerSet& set, fastaLoader& contig);
