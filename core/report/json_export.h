// A run as one JSON document for other programs: its SNP, the settings that shaped it, every ranked pair with
// its primers and predicted products, and the genotyping assays of a design that makes them. nlohmann-json is
// used here alone.
#pragma once

#include <string>
#include <vector>

#include "core/design/run_settings.h"
#include "core/report/result_sections.h"
#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"

// The run's document (data/quorlen-run.schema.json describes it): the program's version, the hashes of the
// settings and of the files the run read, pairs in the pair export's order, and with the set's assays those
// best first with the design's notes; every binding site and product names its database record. set is the
// run's primer set (its known variants kept out); positions are contig positions, through contig. False with
// error naming the file when the database's record names or a file's content cannot be read.
[[nodiscard]] bool runJson(const resultSections& sections, const primerSet& set, fastaLoader& contig,
                           const RunSettings& run, std::string& text, std::string& error);
// Writes runJson to the run's JSON file (CORE_EXPORT JSON) in one step; nothing to do when it has none.
// False with error naming the file and the reason when it cannot be written.
[[nodiscard]] bool exportRunJson(const resultSections& sections, const primerSet& set, fastaLoader& contig,
                                 const RunSettings& run, std::string& error);
// A batch's run documents, each with its SNP's id, as one JSON array in the given order. False with error
// naming the SNP when its document does not read as JSON.
struct BatchRunJson {
    std::string snpId;
    std::string document;
};
[[nodiscard]] bool batchJson(const std::vector<BatchRunJson>& runs, std::string& text, std::string& error);
