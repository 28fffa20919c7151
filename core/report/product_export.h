// Every ranked pair's predicted products as a TSV file beside the pairs' export: one line a product, the
// pairs in the export's order, a header line first.
#pragma once

#include <ostream>
#include <string>

#include "core/report/product_list.h"
#include "core/report/result_sections.h"
#include "core/sequence/fasta_loader.h"

// The header's column names, tab-separated.
std::string productExportHeader();

// Writes the header and, for each combination in the pairs' export's order, a line for each of its products:
// SNP, the pair's rank (as in the pairs' export), both sequences, then the product's cells (productCells).
// A pair whose primers' binding sites are unknown has no lines.
void writeProductExport(const resultSections& sections, int snpPosition, long maxProductSize,
                        const RecordNames& records, std::ostream& out);
// Writes the products to file (the run's "CORE_PCR_EXPORT PRODUCTS") in one step; nothing to do when it is
// empty. False with error naming the file and the reason when the file cannot be written or the record names
// of database cannot be read.
[[nodiscard]] bool exportProductsOfRun(const resultSections& sections, const std::string& file,
                                       const std::string& database, int snpPosition, long maxProductSize,
                                       std::string& error);
