// quorlen-batch --multiplex: the designed SNPs' pairs as one pool of assays, checked against each other
// and settled by swaps, with what the batch writes of it.
#pragma once

#include <string>

#include "batch/batch_report.h"
#include "batch/multiplex_pool.h"
#include "batch/snp_workdir.h"
#include "core/design/run_settings.h"

// "multiplex.tsv": the conflicts left after the swaps.
extern const char* const MULTIPLEX_FILE;

struct MultiplexRun {
    PoolRules rules;
    std::string ntthalCommand = "ntthal";
    int jobs = 1;           // ntthal processes at once
    std::string tempFolder; // for ntthal's input and answers
};

// The pool's settings (CORE_MULTIPLEX DIMER DG, CORE_NTTHAL_BIN PATH) from shared, and the runs' largest
// product (CORE_PCR_MAX PRODUCT SIZE) from sharedRun, the runs' settings as shared gives them; an empty value
// keeps the default. False with error naming the key and the value at fault.
[[nodiscard]] bool readMultiplexRun(const SettingsMap& shared, const RunSettings& sharedRun,
                                    const std::string& baseDir, MultiplexRun& run, std::string& error);

struct MultiplexReport {
    std::string table;    // multiplex.tsv's text
    SummaryColumn column; // "multiplex_pair": the rank of the pair each pooled SNP takes, and what is left
    std::string tally;    // one line for the log: conflicts before and after, the SNPs that changed pair
    std::vector<std::string> warnings; // assays whose products could not be checked
};

// The pool of every SNP with pairs, in input order. False with error when the dimers cannot be told.
[[nodiscard]] bool checkMultiplex(const SnpList& list, const ResultsByStem& results, const MultiplexRun& run,
                                  MultiplexReport& report, std::string& error);
