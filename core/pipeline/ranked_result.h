// A run's result ranked as the settings ask, for the programs that write it without a window.
#pragma once

#include "core/pipeline/result_sections.h"
#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"

// Takes the scores under "CONSOLE_SORT KEY" and the per-base values under "CONSOLE_HITBAR KEY" when they
// are set (ranking by the plug-in's scores is opt-in: without them every primer keeps the driver's score),
// then lists the result.
resultSections rankedResultSections(primerSet& set, fastaLoader& contig);
