// What one SNP's design gave, kept as a file so that a batch can stop and go on where it stopped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/pool_candidate.h"

// NoSpecificPair: pairs were designed, but even the widest design step has none without off-target products.
enum class SnpStatus { Designed, NoPair, NoSpecificPair, Failed };

// "designed", "no pair", "no specific pair", "failed": as the summary writes them.
const char* statusText(SnpStatus status);

struct SnpResult {
    SnpStatus status = SnpStatus::Failed;
    std::string reason;   // one line: why no (specific) pair, or what failed
    std::string identity; // the hash of what it was designed from; a result for other inputs is redone
    // The ranked pairs as the pair export writes them, header left out, each after the name of the contig
    // record they lie on and a tab.
    std::vector<std::string> pairLines;
    // The oligos of the best assay (of the best pair for PAIR) as the order sheet lists them, header left
    // out.
    std::vector<std::string> orderLines;
    std::string json; // the run's JSON document when the settings ask for one; else empty
    // The pairs a pool of assays may take, best first.
    std::vector<PoolCandidate> candidates;
    // The run's warnings, each once, as it gave them (without "warning: "), so they outlive its run.log.
    std::vector<std::string> warnings;
};

// The result and, on its last line, a hash of all before it.
std::string formatSnpResult(const SnpResult& result);
// Nothing when the text is not a whole result: empty, of an older layout, cut or otherwise damaged. damaged,
// when given, says whether it begins as a result of this layout but is cut or damaged: a file to design
// again, saying so.
[[nodiscard]] std::optional<SnpResult> parseSnpResult(const std::string& text, bool* damaged = nullptr);
