// A run's result ranked as the settings ask, for the programs that write it without a window.
#pragma once

#include "core/design/pair_products.h"
#include "core/report/result_sections.h"
#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"
#include "core/tools/answer_keys.h"

// Takes the scores under the sort key and the per-base values under the hit-bar key when they are set
// (ranking by the plug-in's scores is opt-in: without them every primer keeps the driver's score), then lists
// the result with the product ranking.
resultSections rankedResultSections(primerSet& set, fastaLoader& contig, const ResultKeys& keys,
                                    const ProductRanking& ranking);
