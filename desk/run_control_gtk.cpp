// The main toolbar's Run, Settings and Primer3 Settings buttons.
#include "desk/run_control_gtk.h"

#include <chrono>
#include <iostream>
#include <string>

#include "core/config/setting_loader.h"
#include "desk/progress_channel.h"
#include "desk/run_sequence.h"

namespace {

// Answers the toolbar's buttons and ties the four input entries to the general settings page. A
// press on Run passes the press filter, turns to the result page, gathers entries, modes and
// unsaved Primer3 edits, and stays in runSequence until the run is over; then plots, log, note
// and, after a failure, a dialog are brought up to date. The handlers share one runControlPage
// through their data pointer, so it must outlive the widgets connected to it.
const gint RUN_PAGE = 0;
// Positions in the notebook counted from 0, so they must change with the order of its pages.
const gint GENERAL_CONFIG_PAGE = 2;
const gint PRIMER3_CONFIG_PAGE = 3;

// Rounds up, so 0.2 ms counts as 1 and a run is not reported shorter than it was. The steady clock
// keeps a change of the system time out of the result.
std::uint32_t millisecondsSince(std::chrono::steady_clock::time_point start) {
    const auto took = std::chrono::steady_clock::now() - start;
    return static_cast<std::uint32_t>(std::chrono::ceil<std::chrono::milliseconds>(took).count());
}

std::uint32_t doubleClickMilliseconds() {
    // Must be a gint, as g_object_get writes the property through this pointer without a type
    // check by the compiler.
    gint time = 0;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &time, nullptr);
    return static_cast<std::uint32_t>(time);
}

std::string entryText(GtkWidget* entry) {
    // The text belongs to the entry and changes with it; the returned string is a copy, which
    // later typing does not touch.
    return gtk_entry_get_text(GTK_ENTRY(entry));
}

// The plots take the entries last checked good when the typed ones are bad.
runInputs inputsOf(runControlPage& page) {
    // Has to come first: the x and y read below are the ones this call has settled.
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
    // The reason goes in through "%s", so a percent sign in it stays plain text. The dialog is
    // shown without waiting for an answer, and its response destroys it.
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

// In a dark red that reads on the window's grey.
void showResultNote(GtkWidget* note, const std::string& text) {
    if (text.empty()) {
        gtk_widget_hide(note);
        return;
    }
    // A "&" or "<" in the reason would otherwise be read as markup and spoil the label. The
    // escaped text is allocated by GLib and is freed once the label has been set.
    gchar* escaped = g_markup_escape_text(text.c_str(), -1);
    gtk_label_set_markup(
        GTK_LABEL(note),
        ("<span foreground=\"#A40000\" weight=\"bold\">" + std::string(escaped) + "</span>").c_str());
    g_free(escaped);
    gtk_widget_show(note);
}

// The Primer3 page's edits count for the run once taken, as the general page's do.
unsavedPrimer3 primer3EditsOf(const runControlPage& page) {
    const ConfEditorModel& primer3 = page.primer3->model;
    // Without unsaved edits the result is empty; otherwise the edited settings travel together
    // with the name of the file they belong to.
    if (!primer3.hasUnsavedEdits())
        return {};
    return {primer3.editedStore(), primer3.fileName()};
}

// A wrapped label wraps at a narrow width of its own: the note wraps at the width the page gives it.
void wrapAtGivenWidth(GtkWidget* note, GtkAllocation* given, gpointer) {
    // Setting a size request starts another allocation, which calls this handler again, so the
    // comparison is what ends the cycle. At first the request is -1 and a given width of 600 is
    // set; the next call finds 600 on both sides and does nothing. The height stays at -1, free to
    // follow the wrapped lines.
    gint width = -1;
    gtk_widget_get_size_request(note, &width, nullptr);
    if (width != given->width)
        gtk_widget_set_size_request(note, given->width, -1);
}

// The name under which each entry carries its settings key, which lets inputTyped serve all four
// entries.
const char* const INPUT_KEY = "quorlen-setting-key";

// The order must match INPUT_KEYS, since connectInputsToSettings pairs the two by index.
std::array<GtkWidget*, 4> inputEntries(const runControlPage& page) {
    return {page.snpEntry, page.locationEntry, page.marginEntry, page.blastEntry};
}

void inputTyped(GtkEditable* entry, gpointer general) {
    const auto* key = static_cast<const char*>(g_object_get_data(G_OBJECT(entry), INPUT_KEY));
    static_cast<AdvConfEditor*>(general)->showStoreValue(key, gtk_entry_get_text(GTK_ENTRY(entry)));
}

} // namespace

gboolean buttonRun_Clicked(GtkWidget*, GdkEventButton* event, gpointer data) {
    runControlPage& page = *static_cast<runControlPage*>(data);
    // GTK sends a double click as further events of another type, so the filter is told whether
    // this is a plain press. A refused press still counts as handled.
    if (!page.presses.startsRun(event->type == GDK_BUTTON_PRESS, event->time))
        return TRUE;
    const auto started = std::chrono::steady_clock::now();
    showPage(page, RUN_PAGE);
    // Filled by position, so the order must follow the members of runTargets. The run works on the
    // page's own set, contig and plots, not on copies made here.
    runTargets targets{cio,
                       page.results->listedRun,
                       *page.results->set,
                       *page.results->contig,
                       *page.plots->plots,
                       std::cout,
                       resultListViewOf(*page.results),
                       runDesign,
                       primer3EditsOf(page)};
    const RunOutcome outcome = runSequence(inputsOf(page), targets);
    // Only asks for a redraw; the canvas is painted once control is back in the main loop.
    gtk_widget_queue_draw(page.plots->canvas);
    showRunLog(*page.log, runLog());
    showResultNote(page.resultNote, keptResultNote(outcome, *page.results->set));
    if (!outcome.ok())
        showRunFailure(page.window, outcome.failure);
    // Comes last, so the time reported also covers showing the results. The filter gets the
    // press's own time, the run's length and the double-click time, to judge later presses by.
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

GtkWidget* createResultNote(runControlPage& page) {
    page.resultNote = gtk_label_new("");
    gtk_misc_set_alignment(GTK_MISC(page.resultNote), 0, 0.5);
    gtk_misc_set_padding(GTK_MISC(page.resultNote), 4, 2);
    gtk_label_set_line_wrap(GTK_LABEL(page.resultNote), TRUE);
    g_signal_connect(G_OBJECT(page.resultNote), "size-allocate", G_CALLBACK(wrapAtGivenWidth), nullptr);
    gtk_label_set_selectable(GTK_LABEL(page.resultNote), TRUE);
    // Shown by a failed run only, whatever shows the window whole.
    gtk_widget_set_no_show_all(page.resultNote, TRUE);
    return page.resultNote;
}

void connectInputsToSettings(runControlPage& page) {
    const std::array<GtkWidget*, 4> entries = inputEntries(page);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The entry keeps the bare pointer and frees nothing, so the key strings must outlive it.
        // The cast only satisfies the parameter's type.
        g_object_set_data(G_OBJECT(entries[i]), INPUT_KEY, const_cast<char*>(INPUT_KEYS[i]));
        // Sent by hand, because "changed" is not emitted for text that was in the entry before the
        // handler is connected.
        page.general->showStoreValue(INPUT_KEYS[i], gtk_entry_get_text(GTK_ENTRY(entries[i])));
        g_signal_connect(G_OBJECT(entries[i]), "changed", G_CALLBACK(inputTyped), page.general);
    }
    // The callback holds copies of the widget pointers, so the entries must exist for as long as
    // the model may call it.
    page.general->model.onValueTaken([entries](const std::string& key, const std::string& value) {
        // An entry that differs is set, which emits "changed" and passes the value through
        // inputTyped back to the page. One that already holds the value is left alone, so the
        // exchange ends there. A key that is not among the four changes nothing.
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (key == INPUT_KEYS[i] && gtk_entry_get_text(GTK_ENTRY(entries[i])) != value)
                gtk_entry_set_text(GTK_ENTRY(entries[i]), value.c_str());
    });
}
