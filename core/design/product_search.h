// Where the run's primers bind, for predicting their PCR products: one BLAST search of every primer, with
// options of its own, apart from the searches whose hits the scorer plug-in sees.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/sequence/binding_site.h"
#include "core/tools/blast_presearch.h"

// The alignments of each query, in the order of the queries: the BLAST command of the place with options
// added runs once on a file of all of them and leaves an alignments file beside its report. Nothing when
// the query file cannot be written or the command succeeds but leaves no alignments file (a legacy
// blastall), named through the progress hook: where the primers bind is then unknown. Throws RunFailure
// when the command fails (a signal or an exit status) or its alignments do not read.
std::optional<std::vector<std::vector<QueryAlignment>>>
searchWhereQueriesBind(const SearchPlace& place, const std::string& options,
                       const std::vector<std::string>& queries);
