// One run of the Run button apart from the window: the inputs into the settings, the design, the result
// list's rows and the plots, with the progress process told of each step.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "core/config/setting_loader.h"
#include "core/design/pipeline_driver.h"
#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"
#include "desk/plots/plot_eval.h"
#include "desk/result_rows.h"

// What the window holds when Run is pressed.
struct runInputs {
    // The four inputs as typed: the contig file, the SNP's position, the margin and the BLAST database file.
    std::string snpPath;
    std::string snpLocation;
    std::string margin;
    std::string blastFile;
    // The keys of the result list's sort and hit-bar modes.
    std::string sortKey;
    std::string hitbarKey;
    // The plot page's X and Y entries and the key of its draw mode.
    std::string plotX;
    std::string plotY;
    std::string drawKey;
};

// The design step of a run: designs as the run's settings say, telling hooks of its progress.
using designStep = std::function<DesignedRun(const RunSettings& run, const RunHooks& hooks)>;

// What a run fills: the settings store, the run's settings read from it, the primers and the window the
// design hands back, the plots; the rows go to list as they are made, the text tables to tables.
struct runTargets {
    settingLoader& settings;
    RunSettings& run;
    primerSet& set;
    fastaLoader& contig;
    plotModel& plots;
    std::ostream& tables;
    resultListView list;
    designStep design = runDesign;
};

// Takes the working folder's lock for the whole run; while another run holds it, nothing else happens and
// the outcome says which run holds it. Then marks the run state running and forgets the last result (the
// rows and plot groups first, as they point into the set), copies the four inputs into the settings, removes
// the exports they name, reads the run's settings from them, designs, lists the rows under the two modes
// (writing the exports) and evaluates the plots from the entries, then marks the run state idle. Each step
// is told to the progress process; an export that cannot be removed, settings that do not read and a failed
// design are told there as "run failed: <reason>" and still list (empty sections, no exports) and evaluate.
// Returns the design's outcome.
RunOutcome runSequence(const runInputs& inputs, runTargets& targets);
