// One run of the Run button apart from the window: the inputs into the settings, the design, the result
// list's rows and the plots, with the progress process told of each step.
#include "desk/run_sequence.h"

#include <filesystem>
#include <iostream>
#include <sstream>

#include "core/config/file_names.h"
#include "core/config/workdir_lock.h"
#include "core/report/run_exports.h"
#include "core/sequence/genotyping_assay.h"
#include "core/system/fresh_file.h"
#include "core/text/progress_hook.h"
#include "desk/progress_channel.h"

namespace {

void copyInputsIntoSettings(const runInputs& inputs, settingLoader& settings) {
    const std::array<const std::string*, 4> typed = {&inputs.snpPath, &inputs.snpLocation, &inputs.margin,
                                                     &inputs.blastFile};
    for (std::size_t i = 0; i < INPUT_KEYS.size(); ++i)
        settings(INPUT_KEYS[i]) = *typed[i];
}

// The run ranks by the keys of the window's modes, so that a key the plug-in does not answer is told as one.
[[nodiscard]] bool readRunOfInputs(const runInputs& inputs, runTargets& targets, RunSettings& run,
                                   std::string& error) {
    if (!readRunSettings(targets.settings, run, error))
        return false;
    run.keys.sortKey = inputs.sortKey;
    run.keys.hitbarKey = inputs.hitbarKey;
    return true;
}

bool sameFile(const std::string& a, const std::string& b) {
    return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

// The Primer3 page's edits not saved yet count for the run that reads their file, through a copy of their
// own: the user's file stays as it was until Save.
[[nodiscard]] bool takeUnsavedPrimer3(const unsavedPrimer3& edits, RunSettings& run, std::string& error) {
    if (!edits.store || !sameFile(edits.file, run.primer3.constraints))
        return true;
    std::ostringstream text;
    settingLoader edited = *edits.store;
    edited.dump(text);
    const std::string copy = run.primer3.folder + "/" + fileName::EDITED_PRIMER3_CONSTRAINTS;
    if (!writeFreshFile(copy, text.str(), error)) {
        error = "cannot use the Primer3 settings edited on their page: " + error;
        return false;
    }
    run.primer3.constraints = copy;
    return true;
}

// The last run's rows and plot groups go before the records they were made from.
void forgetLastResult(runTargets& targets) {
    targets.list.forgetRows();
    targets.plots.left.groups.clear();
    targets.plots.right.groups.clear();
    resetPrimerSet(targets.set);
}

// The earlier run's exports go first, so that a run that fails leaves none; then the settings are read and
// the design made. Only a design that succeeds takes the place of the last result, with its settings.
RunOutcome designOf(const runInputs& inputs, runTargets& targets) {
    std::string failure;
    RunSettings run;
    if (!removeRunExports(exportFilesOf(targets.settings), failure) ||
        !readRunOfInputs(inputs, targets, run, failure) ||
        !takeUnsavedPrimer3(targets.primer3Edits, run, failure))
        return RunOutcome{failure};
    designBegins(run.assay.type != AssayType::pair);
    DesignedRun designed = targets.design(run, deskRunHooks());
    if (!designed.outcome.ok())
        return designed.outcome;
    forgetLastResult(targets);
    // Moved, not copied: each primer points at its partner in the same set.
    targets.set = std::move(designed.set);
    targets.contig = std::move(designed.window);
    targets.run = std::move(run);
    return designed.outcome;
}

// The last result, listed again after a failed run, has lost its exports before the design: neither that
// listing nor a Resort of it writes them again, as they would pass for the failed run's.
void forgetExports(RunSettings& run) {
    run.exports.pairs.clear();
    run.exports.products.clear();
    run.exports.json.clear();
    run.exports.order.clear();
    run.exports.bed.clear();
}

} // namespace

RunOutcome runSequence(const runInputs& inputs, runTargets& targets) {
    // Taken here in the window process, after the progress process was forked, so that only the run holds
    // it; while another run holds the folder this one does not start and the last result stays shown.
    std::string refused;
    const std::optional<FileLock> folderLock = lockWorkingFolder(DESK_PROGRAM, refused);
    if (!folderLock) {
        std::cerr << "run failed: " + refused + "\n";
        return RunOutcome{refused};
    }
    setRunState(runState::RUNNING);
    beginRunProgress();
    SHOWPROGRESSMSG("Run Clicked");
    copyInputsIntoSettings(inputs, targets.settings);
    SHOWPROGRESSMSG("Start Real Stuff");
    const RunOutcome outcome = designOf(inputs, targets);
    if (!outcome.ok()) {
        pipelineNotice("run failed: " + outcome.failure);
        forgetExports(targets.run);
    }
    SHOWPROGRESSMSG("Display Results");
    listResult(targets.set, targets.contig, inputs.sortKey, inputs.hitbarKey, targets.run, targets.tables,
               targets.list);
    SHOWPROGRESSMSG("Draw Primer 5'/3' Plots");
    targets.plots = evalPlots(targets.set, inputs.plotX, inputs.plotY, inputs.drawKey);
    endRunProgress();
    setRunState(runState::IDLE);
    SHOWPROGRESSMSG("Run Completed");
    return outcome;
}

std::string keptResultNote(const RunOutcome& outcome, const primerSet& listed) {
    if (outcome.ok())
        return "";
    const bool anyListed =
        !listed.left.empty() || !listed.right.empty() || (listed.assays && !listed.assays->ranked.empty());
    return anyListed ? "These results belong to the previous run: this run failed: " + outcome.failure
                     : "This run failed: " + outcome.failure;
}
