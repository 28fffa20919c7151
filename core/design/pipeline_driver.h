// One design run: from the settings to a filled, named and linked primer set.
#pragma once

#include <ostream>
#include <string>

#include "core/design/run_settings.h"
#include "core/sequence/primer_data.h"

// Called after each Primer3 pair with the pairs done so far and the pairs in all.
using ProgressCallback = void (*)(int done, int total);

struct RunOutcome {
    std::string failure; // one line saying what stopped the run; empty when it produced a result
    bool ok() const { return failure.empty(); }
};

// Replaces set's contents with the run's primers. On failure the set is left empty.
[[nodiscard]] RunOutcome runDesign(const RunSettings& settings, primerSet& set, ProgressCallback progress);
// runDesign with the settings read from cio; settings that do not read fail the run.
[[nodiscard]] RunOutcome perform_real_stuff(primerSet& set, ProgressCallback progress);

// The four-line banner that opens every run.
void printBanner(std::ostream& out);
