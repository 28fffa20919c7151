// A run's result ranked as the settings ask, for the programs that write it without a window.
#pragma once

#include "core/design/run_settings.h"
#include "core/report/result_sections.h"
#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"

// Takes the scores under the run's sort key and the per-base values under its hit-bar key when they are set
// (ranking by the plug-in's scores is opt-in: without them every primer keeps the driver's score), then lists
// the result with the run's product ranking.
resultSections rankedResultSections(primerSet& set, fastaLoader& contig, const RunSettings& run);
