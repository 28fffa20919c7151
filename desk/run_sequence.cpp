// One run of the Run button apart from the window: the inputs into the settings, the design, the result
// list's rows and the plots, with the progress process told of each step.
#include "desk/run_sequence.h"

#include <iostream>

#include "core/config/setting_keys.h"
#include "core/config/workdir_lock.h"
#include "core/report/run_exports.h"
#include "core/text/progress_hook.h"
#include "desk/progress_channel.h"

namespace {

void copyInputsIntoSettings(const runInputs& inputs, settingLoader& settings) {
    using namespace settingKey;
    settings(SNP_CONTIG_PATH) = inputs.snpPath;
    settings(BLAST_CONTIG_FILENAME) = inputs.blastFile;
    settings(SNP_LOC) = inputs.snpLocation;
    settings(GARANTEE_SIZE) = inputs.margin;
}

// The run ranks by the keys of the window's modes, so that a key the plug-in does not answer is told as one.
[[nodiscard]] bool readRunOfInputs(const runInputs& inputs, runTargets& targets, std::string& error) {
    if (!readRunSettings(targets.settings, targets.run, error))
        return false;
    targets.run.keys.sortKey = inputs.sortKey;
    targets.run.keys.hitbarKey = inputs.hitbarKey;
    return true;
}

// The rows and plot groups of the last run go before the records they were made from.
void forgetLastResult(runTargets& targets) {
    targets.list.forgetRows();
    targets.plots.left.groups.clear();
    targets.plots.right.groups.clear();
    resetPrimerSet(targets.set);
}

// The earlier run's exports go first, so that a run that fails leaves none; then the settings are read and
// the design made, its primers and window kept in the targets.
RunOutcome designOf(const runInputs& inputs, runTargets& targets) {
    std::string failure;
    if (!removeRunExports(exportFilesOf(targets.settings), failure) ||
        !readRunOfInputs(inputs, targets, failure))
        return RunOutcome{failure};
    DesignedRun designed = targets.design(targets.run, deskRunHooks());
    // Moved, not copied: each primer points at its partner in the same set.
    targets.set = std::move(designed.set);
    targets.contig = std::move(designed.window);
    return designed.outcome;
}

// A failed run has nothing to export, neither when it is listed nor at a Resort of it.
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
    forgetLastResult(targets);
    SHOWPROGRESSMSG("Run Clicked");
    client_progress_set(0, 1000);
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
    setRunState(runState::IDLE);
    SHOWPROGRESSMSG("Run Completed");
    return outcome;
}
