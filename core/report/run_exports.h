// A run's export files as one: the pairs', the products', the JSON file, the order sheet and the BED file. A
// run removes those of an earlier run when it starts and writes all of its own at its end, or none, so that a
// run that fails leaves no export behind, neither an earlier run's nor part of its own.
#pragma once

#include <string>

#include "core/design/export_files.h"
#include "core/design/run_settings.h"
#include "core/report/result_sections.h"
#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"

// Removes each named file (for a symbolic link the file it leads to: the link stays, and the run's export
// is written where it leads); one already missing is fine. False with error naming the first that cannot be
// removed, its setting and the reason.
[[nodiscard]] bool removeRunExports(const RunExportFiles& files, std::string& error);

// Writes the pairs', the products', the JSON export, the order sheet and the BED file, each in one step. When
// one cannot be written the others written are removed again, and error says why (and names any file that
// could not be removed).
[[nodiscard]] bool exportRun(const resultSections& sections, const primerSet& set, fastaLoader& contig,
                             const RunSettings& run, std::string& error);
