// The four result tables of a run as plain text: left, right, Primer3's pairs, every combination.
#include "core/pipeline/text_report.h"

#include <iostream>

namespace {

// Prints a run's sections as four tables with a shared frame: tableHead writes title, heading and
// rule, the rows follow, and tableEnd closes with the same rule. displayResult builds the sections
// from a primer set and passes them to writeResultTables, which sets the number format once and
// then calls the table writers in a fixed order. Rows keep the order of the section lists, since
// nothing is sorted here. An empty list still gets its head and end.
const char* const STARS = "**********************";
const char* const RULE = "-----------------------";
const char* const SINGLE_HEADING =
    "S{1->n}S{1->L(i)}(1.25^(N-i)*[s(i)='-']\tpos,len Sequence(s)\t[Base Hits:3'->5' ]S{1->n}[s(i)='-']";
const char* const PAIR_HEADING = "S1+S2(S1,S2)\tpos1,len1 Sequence(s1)\tpos2,len2 Sequence(s2)\t";

void tableHead(const char* title, const char* heading, std::ostream& out) {
    out << title << "\n" << STARS << "\n" << heading << "\n" << RULE << "\n\n";
}

void tableEnd(std::ostream& out) { out << RULE << "\n\n"; }

void singleTable(const char* title, const std::vector<Primer_data*>& primers, fastaLoader& contig,
                 std::ostream& out) {
    tableHead(title, SINGLE_HEADING, out);
    for (const Primer_data* primer : primers) {
        out << primer->ss << "\t";
        primer->print(1, &contig, out);
        out << "\n";
    }
    tableEnd(out);
}

// The score as its table holds it: a double for Primer3's pairs, an int for the combinations.
template <class Score>
void pairRow(Score score, const Primer_data& left, const Primer_data& right, fastaLoader& contig,
             std::ostream& out) {
    // Scores of 1.5 and 2.25 that add up to 3.75 begin the row with "3.75(1.5,2.25)".
    out << score << "(" << left.ss << "," << right.ss << ")\t";
    left.print(0, &contig, out);
    out << "\t";
    right.print(0, &contig, out);
    out << "\n";
}

// The list holds left primers only, and each one's partner is followed without a test, so every
// entry must have a partner.
void originalPairTable(const std::vector<Primer_data*>& lefts, fastaLoader& contig, std::ostream& out) {
    tableHead("ORIGINALLY-PAIRED TABLE", PAIR_HEADING, out);
    for (const Primer_data* left : lefts)
        pairRow(left->ss + left->partner->ss, *left, *left->partner, contig, out);
    tableEnd(out);
}

// The score is taken from the pair as stored, not added up again from its two primers; both
// pointers must be set.
void combinationTable(const std::vector<Primer_pair>& combinations, fastaLoader& contig, std::ostream& out) {
    tableHead("BEST-PAIRED TABLE", PAIR_HEADING, out);
    for (const Primer_pair& pair : combinations)
        pairRow(pair.score, *pair.left, *pair.right, contig, out);
    tableEnd(out);
}

} // namespace

void writeResultTables(const resultSections& sections, fastaLoader& contig, std::ostream& out) {
    // Set before the first table because the rows rely on it: with the stream's default of 6
    // digits, 123.45678 would be printed as 123.457.
    out.precision(8);
    out << "\nDisplaying Result:\n";
    singleTable("LEFT TABLE", sections.left, contig, out);
    singleTable("RIGHT TABLE", sections.right, contig, out);
    originalPairTable(sections.originalPairs, contig, out);
    combinationTable(sections.combinations, contig, out);
}

void displayResult(primerSet& set, fastaLoader& contig, std::ostream& out) {
    writeResultTables(buildResultSections(set, contig), contig, out);
}

void displayResult(primerSet& set, fastaLoader& contig) { displayResult(set, contig, std::cout); }
