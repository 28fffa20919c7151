// The best pairs as a BED file a genome browser (IGV, the UCSC browser) loads beside the genome: each pair's
// product with its two primers as the blocks, and each primer on its own strand.
#pragma once

#include <ostream>
#include <string>

#include "core/design/run_settings.h"
#include "core/report/result_sections.h"
#include "core/sequence/fasta_loader.h"

// The pairs a BED file holds: the best ones are what a browser is opened to look at.
constexpr std::size_t BED_PAIRS = 10;

// A track line, then for each of the best BED_PAIRS pairs that meet Primer3's pair rules, in the pair
// export's order (the first is the summary's best pair), three BED12 lines: the product (plus strand, the
// primers as its two blocks, coloured by its off-target products) and the left and right primer, each one
// block on its own strand. chrom is the contig's record name, starts count from 0 and ends are exclusive;
// names are "<snp>_pair<rank>" with "_left" or "_right" for a primer (snp as the order sheet names it); the
// score falls from 1000 for the first pair by 1000 / BED_PAIRS a rank.
void writeBedExport(const resultSections& sections, fastaLoader& contig, const RunSettings& run,
                    std::ostream& out);
// Writes the BED file (CORE_EXPORT BED) in one step; nothing to do when the run names none. False with error
// naming the file and the reason when it cannot be written.
[[nodiscard]] bool exportBedOfRun(const resultSections& sections, fastaLoader& contig, const RunSettings& run,
                                  std::string& error);
