// One run of the Run button apart from the window: the inputs into the settings, the design, the result
// list's rows and the plots, with the progress process told of each step.
#pragma once

#include <array>
#include <functional>
#include <ostream>
#include <string>

#include "core/config/setting_keys.h"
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

// Primer3 settings edited on their page and not saved yet: the page's store and the file it was loaded
// from. A run that reads that file reads these instead, as the general page's edits count at once.
struct unsavedPrimer3 {
    const settingLoader* store = nullptr;
    std::string file;
};

// The settings the four inputs are copied into, in the order of runInputs.
inline const std::array<const char*, 4> INPUT_KEYS = {settingKey::SNP_CONTIG_PATH, settingKey::SNP_LOC,
                                                      settingKey::GARANTEE_SIZE,
                                                      settingKey::BLAST_CONTIG_FILENAME};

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
    unsavedPrimer3 primer3Edits;
};

// Takes the working folder's lock for the whole run; while another run holds it, nothing else happens and
// the outcome says which run holds it. Then marks the run state running, copies the four inputs into the
// settings, removes the exports they name, reads the run's settings from them (the Primer3 page's unsaved
// edits written to a copy in the Primer3 folder when the run reads their file), designs, and only then
// forgets the last result (the rows and plot groups first, as they point into the set) for the new one; it
// lists the rows under the two modes (writing the exports) and evaluates the plots from the entries, then
// marks the run state idle. Each step is told to the progress process; an export that cannot be removed,
// settings that do not read and a failed design are told there as "run failed: <reason>", and the last
// result stays: listed again with its settings (the exports removed, and written by no Resort of it) and
// plotted. Returns the design's outcome.
RunOutcome runSequence(const runInputs& inputs, runTargets& targets);

// The line above the result list after a run: empty when the run made the list; else why the run failed,
// and that the list still shows the run before it when there is one (a set of any primer or assay).
std::string keptResultNote(const RunOutcome& outcome, const primerSet& listed);
