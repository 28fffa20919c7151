// The main toolbar's Run, Settings and Primer3 Settings buttons.
#include "desk/run_control_gtk.h"

#include <chrono>
#include <iostream>
#include <string>

#include "core/config/setting_loader.h"
#include "desk/run_sequence.h"

namespace {

const gint RUN_PAGE = 0;
const gint GENERAL_CONFIG_PAGE = 2;
const gint PRIMER3_CONFIG_PAGE = 3;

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

// The plots take the entries last checked good when the typed ones are bad.
runInputs inputsOf(runControlPage& page) {
    takePlotEntries(*page.plots);
    return {entryText(page.snpEntry),
            entryText(page.locationEntry),
            entryText(page.marginEntry),
            entryText(page.blastEntry),
            page.results->sortMode->getModeCommand(),
            page.results->hitbarMode->getModeCommand(),
            page.plots->entries.x(),
            page.plots->entries.y(),
            page.plots->drawMode->getModeCommand()};
}

// Told once the run is over, so the dialog comes after the progress window has gone.
void showRunFailure(GtkWidget* window, const std::string& reason) {
    GtkWidget* dialog = gtk_message_dialog_new(
        GTK_WINDOW(window), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "The run failed: %s", reason.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), "Quorlen: run failed");
    g_signal_connect(G_OBJECT(dialog), "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
}

void showPage(const runControlPage& page, gint number) {
    gtk_notebook_set_current_page(GTK_NOTEBOOK(page.notebook), number);
}

} // namespace

gboolean buttonRun_Clicked(GtkWidget*, GdkEventButton* event, gpointer data) {
    runControlPage& page = *static_cast<runControlPage*>(data);
    if (!page.presses.startsRun(event->type == GDK_BUTTON_PRESS, event->time))
        return TRUE;
    const auto started = std::chrono::steady_clock::now();
    showPage(page, RUN_PAGE);
    runTargets targets{cio,
                       page.results->listedRun,
                       *page.results->set,
                       *page.results->contig,
                       *page.plots->plots,
                       std::cout,
                       resultListViewOf(*page.results)};
    const RunOutcome outcome = runSequence(inputsOf(page), targets);
    gtk_widget_queue_draw(page.plots->canvas);
    if (!outcome.ok())
        showRunFailure(page.window, outcome.failure);
    page.presses.runEnded(event->time, millisecondsSince(started), doubleClickMilliseconds());
    return TRUE;
}

gboolean buttonPref_Clicked(GtkWidget*, GdkEventButton*, gpointer data) {
    showPage(*static_cast<runControlPage*>(data), GENERAL_CONFIG_PAGE);
    return TRUE;
}

gboolean buttonPr3Pref_Clicked(GtkWidget*, GdkEventButton*, gpointer data) {
    showPage(*static_cast<runControlPage*>(data), PRIMER3_CONFIG_PAGE);
    return TRUE;
}
