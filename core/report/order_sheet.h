// The order sheet (CORE_EXPORT ORDER): the oligos of the best assay, or of the best pair for a design of
// pairs alone, as a TSV a lab fills in and sends to its oligo supplier.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/design/run_settings.h"
#include "core/report/result_sections.h"
#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"

// The header's column names, tab-separated: name, sequence, length, tm, modifications, scale, purification.
extern const char* const ORDER_SHEET_HEADER;

struct OrderedOligo {
    std::string name;     // "<snp>_<TYPE>_<role>"
    std::string sequence; // as ordered, 5' to 3', the tail first
    double tm = 0.0;      // Primer3's, of the binding part; 0 when it gave none
    std::string modifications;
};

// The SNP as the sheet names it: CORE_SNP NAME when set, else the contig's record name and the SNP's position
// ("20_32000000").
std::string orderSnpName(fastaLoader& contig, const RunSettings& run);
// The best assay's oligos in its order, or the best pair's left and right primer (the pair the summary names)
// when the set has no assays; none when there is no best one.
std::vector<OrderedOligo> oligosToOrder(const resultSections& sections, const primerSet& set,
                                        fastaLoader& contig, const RunSettings& run);
// One line of the sheet, without its newline: scale and purification are left empty for the lab.
std::string orderSheetRow(const OrderedOligo& oligo);
// The header and one line an oligo.
void writeOrderSheet(const std::vector<OrderedOligo>& oligos, std::ostream& out);
// Writes the run's order sheet (CORE_EXPORT ORDER) in one step; nothing to do when it is empty. False with
// error naming the file and the reason when it cannot be written.
[[nodiscard]] bool exportOrderSheet(const resultSections& sections, const primerSet& set, fastaLoader& contig,
                                    const RunSettings& run, std::string& error);
