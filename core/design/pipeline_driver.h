// One design run: from the settings to a filled, named and linked primer set and the window it was cut from.
#pragma once

#include <ostream>
#include <string>

#include "core/design/run_settings.h"
#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"
#include "core/text/progress_hook.h"

// Called after each Primer3 pair with the pairs done so far and the pairs in all.
using ProgressCallback = void (*)(int done, int total);

struct RunOutcome {
    std::string failure; // one line saying what stopped the run; empty when it produced a result
    bool ok() const { return failure.empty(); }
};

// What a run hands back. The primers' positions are window positions: the window's offset takes them to
// contig positions. Move it rather than copy it: each primer points at its partner in the same set.
struct DesignedRun {
    RunOutcome outcome;
    primerSet set;      // empty on failure
    fastaLoader window; // the window the run cut last around the SNP
};

// Designs as the settings say; the core reports to hooks while the run lasts.
[[nodiscard]] DesignedRun runDesign(const RunSettings& settings, const RunHooks& hooks);
// runDesign with the settings read from cio and the hooks installed now, progress told after each pair; the
// primers go into set and the window into fasta. Settings that do not read fail the run, leaving set empty
// and fasta as it was.
[[nodiscard]] RunOutcome perform_real_stuff(primerSet& set, ProgressCallback progress);

// The four-line banner that opens every run.
void printBanner(std::ostream& out);
