// The main toolbar's Run, Settings and Primer3 Settings buttons.
#include "desk/run_control_gtk.h"

#include <chrono>
#include <string>

#include "core/config/setting_keys.h"
#include "core/config/setting_loader.h"
#include "core/pipeline/pipeline_driver.h"
#include "core/text/progress_hook.h"
#include "core/sequence/fasta_loader.h"
#include "desk/basicgtk.h"
#include "desk/mode_selector_gtk.h"
#include "desk/plots/plot_eval.h"
#include "desk/progress_channel.h"
#include "desk/result_list_gtk.h"
#include "desk/run_presses.h"

namespace {

const gint RUN_PAGE = 0;
const gint GENERAL_CONFIG_PAGE = 2;
const gint PRIMER3_CONFIG_PAGE = 3;

runPressFilter runPresses;

std::uint32_t millisecondsSince(std::chrono::steady_clock::time_point start) {
    const auto took = std::chrono::steady_clock::now() - start;
    return static_cast<std::uint32_t>(std::chrono::ceil<std::chrono::milliseconds>(took).count());
}

std::uint32_t doubleClickMilliseconds() {
    gint time = 0;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &time, nullptr);
    return static_cast<std::uint32_t>(time);
}

std::string entryText(GtkWidget* entry) {
    return gtk_entry_get_text(GTK_ENTRY(entry));
}

void copyInputsIntoSettings() {
    using namespace settingKey;
    cio(SNP_CONTIG_PATH) = entryText(entrySNP);
    cio(BLAST_CONTIG_FILENAME) = entryText(entryBLAST);
    cio(SNP_LOC) = entryText(spinSNPLOC);
    cio(GARANTEE_SIZE) = entryText(spinGarantee);
}

// The run as the settings, the entries just copied in, describe it; the list then shows it as it was set up.
RunOutcome designFromSettings() {
    RunSettings run;
    std::string error;
    if (!readRunSettings(cio, run, error))
        return RunOutcome{error};
    listRunSettings(run);
    return runDesign(run, pmrSet, updateProgress);
}

// The list rows and plot groups of the last run go before the records they were made from.
void forgetLastResult() {
    gtk_clist_clear(GTK_CLIST(clist));
    pdglp.clear();
    pdgrp.clear();
    resetPrimerSet(pmrSet);
}

// Told once the run is over, so the dialog comes after the progress window has gone.
void showRunFailure(const std::string& reason) {
    GtkWidget* dialog = gtk_message_dialog_new(
        GTK_WINDOW(TheWindow), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "The run failed: %s", reason.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), "Quorlen: run failed");
    g_signal_connect(G_OBJECT(dialog), "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
}

} // namespace

gboolean buttonRun_Clicked(GtkWidget*, GdkEventButton* event, gpointer) {
    if (!runPresses.startsRun(event->type == GDK_BUTTON_PRESS, event->time))
        return TRUE;
    const auto started = std::chrono::steady_clock::now();
    setRunState(runState::RUNNING);
    forgetLastResult();
    SHOWPROGRESSMSG("Run Clicked");
    client_progress_set(0, 1000);
    gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook), RUN_PAGE);
    copyInputsIntoSettings();
    SHOWPROGRESSMSG("Start Real Stuff");
    const RunOutcome outcome = designFromSettings();
    if (!outcome.ok())
        pipelineNotice("run failed: " + outcome.failure);
    SHOWPROGRESSMSG("Display Results");
    displayResultInClist(pmrSet, fasta);
    SHOWPROGRESSMSG("Draw Primer 5'/3' Plots");
    evalPlots(pmrSet, entryText(canvasXentry), entryText(canvasYentry), modeSelDrawSeq.getModeCommand());
    gtk_widget_queue_draw(canvas);
    setRunState(runState::IDLE);
    SHOWPROGRESSMSG("Run Completed");
    if (!outcome.ok())
        showRunFailure(outcome.failure);
    runPresses.runEnded(event->time, millisecondsSince(started), doubleClickMilliseconds());
    return TRUE;
}

gboolean buttonPref_Clicked(GtkWidget*, GdkEventButton*, gpointer) {
    gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook), GENERAL_CONFIG_PAGE);
    return TRUE;
}

gboolean buttonPr3Pref_Clicked(GtkWidget*, GdkEventButton*, gpointer) {
    gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook), PRIMER3_CONFIG_PAGE);
    return TRUE;
}
