// The ranked pairs of a run as a TSV file for other programs: one line a pair in the combination table's
// order, a header line first.
#pragma once

#include <ostream>
#include <string>

#include "core/report/result_sections.h"
#include "core/sequence/fasta_loader.h"

// The header's column names, tab-separated; a design that widens adds the column of each pair's step, and
// one that keeps known variants out of primers the columns of the variants each primer covers.
std::string pairExportHeader(bool widens, bool variantsChecked = false);

// Writes the header and one line a combination, those that pass Primer3's pair rules first (each part in
// the table's order): SNP, rank (from 1), both sequences and contig positions (a right primer's is its 5'
// end), product size, both Tm, score, off-target products, both primers' binding sites ("unknown" where the
// BLAST command told no alignments) and Primer3's check ("passes", the rule broken, or "unchecked"); when the
// design widens, the pair's design step; with known variants checked, those each primer covers last.
void writePairExport(const resultSections& sections, fastaLoader& contig, int snpPosition,
                     long maxProductSize, std::ostream& out);
// Writes the export to file (the run's "CORE_PCR_EXPORT TSV") in one step; nothing to do when it is empty.
// False with error naming the file and the reason when it cannot be written.
[[nodiscard]] bool exportPairsOfRun(const resultSections& sections, fastaLoader& contig,
                                    const std::string& file, int snpPosition, long maxProductSize,
                                    std::string& error);
