// The files a batch ends with: every SNP's ranked pairs in one TSV, every SNP's best assay in another, and
// one summary line a SNP line.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "batch/snp_list.h"
#include "batch/snp_result.h"

// "not run": a SNP without a result for its present inputs (the batch stopped before it).
extern const char* const NOT_RUN;

// The results present for the SNPs, by stem; a SNP missing here was not run.
using ResultsByStem = std::map<std::string, SnpResult>;

// A header ("snp_id", "record" (the contig record a pair lies on) and the pair export's columns, with each
// pair's design step when designs widen and each primer's known variants when they are checked), then each
// designed SNP's pair lines, in input order.
std::string combinedPairsText(const SnpList& list, const ResultsByStem& results, bool widens,
                              bool variantsChecked = false);
// A header ("snp_id" and the order sheet's columns), then the oligos of each SNP's best assay as its order
// sheet lists them, in input order; a SNP whose run failed gives none.
std::string combinedAssaysText(const SnpList& list, const ResultsByStem& results);
// The JSON documents of the SNPs that have one (designed, or no pair), each with its id, as one array in
// input order. False with error when one cannot be read.
[[nodiscard]] bool combinedJsonText(const SnpList& list, const ResultsByStem& results, std::string& text,
                                    std::string& error);
// A column a later check adds to the summary: its name and its text for some SNPs, by stem.
struct SummaryColumn {
    std::string header;
    std::map<std::string, std::string> byStem;
};

// A header, then one line an input line that holds a SNP, good or bad, in input order: line, snp_id,
// contig, position, status ("designed", "no pair", "no specific pair", "failed", "bad line", "not run"),
// reason, when given the extra column, and last the run's warnings: how many and the first one's text
// ("2: the scorer plug-in answers ..."), empty for a SNP without a result.
std::string summaryText(const SnpList& list, const ResultsByStem& results,
                        const SummaryColumn* extra = nullptr);

// The warnings of the results present, each told once with the SNPs that gave it: by its SNP's id when one
// gave it, with how many when every SNP with a result did, else with how many and the first few ids.
// One line a distinct warning, in input order of its first SNP.
std::vector<std::string> warningLines(const SnpList& list, const ResultsByStem& results);
