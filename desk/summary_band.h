// The summary band above the Run page's result list: the listing's best pair, or best assay when the run
// designed assays, as the texts the band shows: its oligos with Tm and GC, the product and where the SNP
// lies in it, whether it is specific, the amplicon with the oligos and the SNP marked, and the lines Copy
// puts on the clipboard.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/design/run_settings.h"
#include "core/report/result_sections.h"
#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"

// How the verdict reads: specific (green), not specific (red), or unknown or not checked (plain).
enum class bandTone { specific, unspecific, plain };

struct bandOligo {
    std::string role;     // "left", "right", "allele_1 (C)", "probe_2 (T)"
    std::string sequence; // "5'-gaaggtACGT-3'": the ordered oligo, its 5' tail in lower case
    std::string figures;  // "Tm 60.4 °C, GC 50.0%", as Primer3 gave them, then a probe's dye and quencher
};

struct summaryBand {
    // What the band shows ("Best pair (the first row of BEST-PAIRED PRIMERS)", "Best pair: none") and the
    // product line ("product 208 bases, positions 19901 to 20108; the SNP is its base 100"); without a pair
    // or assay the verdict says why, when there is more to say than the heading.
    std::string heading;
    std::string product;
    std::vector<bandOligo> oligos;
    std::string verdict;
    bandTone tone = bandTone::plain;
    // The product on the plus strand in lines of at most AMPLICON_LINE characters (a bracketed SNP never
    // cut): bases under an oligo in capitals, the rest in lower case, the SNP in brackets; empty when the
    // product is not in the contig window.
    std::string amplicon;
    // "name<TAB>sequence" lines, one an oligo, as the order sheet names them; empty with nothing to order.
    std::string clipboard;
};

inline constexpr std::size_t AMPLICON_LINE = 60;

// Contig positions counted from 1, first <= last.
using contigSpan = std::pair<long, long>;

// The span of window (whose first base is contig position windowOffset + 1) from product's first to its
// last base, marked as summaryBand::amplicon says; snpText stands for the base at snp ("C/T", or the base
// itself). Empty when the product does not lie wholly in the window.
std::string markedAmplicon(const std::string& window, long windowOffset, const contigSpan& product,
                           const std::vector<contigSpan>& oligos, long snp, const std::string& snpText);

// The pair's product in bases, as the window positions Primer3 gave (a right primer's pos is its 5' end).
long pairProductSize(const Primer_data& left, const Primer_data& right);

// The band of a listing: the best assay when set holds assays, otherwise the best pair the summary names,
// with the verdict the console summary gives it (core/report/run_summary.h).
summaryBand summaryBandOf(const resultSections& sections, const primerSet& set, fastaLoader& contig,
                          const RunSettings& run);
