// One run of the Run button apart from the window: the inputs into the settings, the design, the result
// list's rows and the plots, with the progress process told of each step.
#include "desk/run_sequence.h"

#include "core/config/setting_keys.h"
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
    targets.run.sortKey = inputs.sortKey;
    targets.run.hitbarKey = inputs.hitbarKey;
    return true;
}

// The plot groups of the last run go before the records they were made from.
void forgetLastResult(runTargets& targets) {
    targets.plots.left.groups.clear();
    targets.plots.right.groups.clear();
    resetPrimerSet(targets.set);
}

} // namespace

RunOutcome runSequence(const runInputs& inputs, runTargets& targets) {
    setRunState(runState::RUNNING);
    forgetLastResult(targets);
    SHOWPROGRESSMSG("Run Clicked");
    client_progress_set(0, 1000);
    copyInputsIntoSettings(inputs, targets.settings);
    SHOWPROGRESSMSG("Start Real Stuff");
    std::string unreadSettings;
    const RunOutcome outcome = readRunOfInputs(inputs, targets, unreadSettings)
                                   ? targets.design(targets.run, targets.set, updateProgress)
                                   : RunOutcome{unreadSettings};
    if (!outcome.ok())
        pipelineNotice("run failed: " + outcome.failure);
    SHOWPROGRESSMSG("Display Results");
    listResult(targets.set, targets.contig, inputs.sortKey, inputs.hitbarKey, targets.run, targets.tables,
               targets.list);
    SHOWPROGRESSMSG("Draw Primer 5'/3' Plots");
    targets.plots = evalPlots(targets.set, inputs.plotX, inputs.plotY, inputs.drawKey);
    setRunState(runState::IDLE);
    SHOWPROGRESSMSG("Run Completed");
    return outcome;
}
