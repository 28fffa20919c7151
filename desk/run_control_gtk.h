// The main toolbar's Run, Settings and Primer3 Settings buttons.
#pragma once

#include <gtk/gtk.h>

#include "desk/conf_editor_gtk.h"
#include "desk/log_page_gtk.h"
#include "desk/plots/plot_canvas_gtk.h"
#include "desk/result_list_gtk.h"
#include "desk/run_presses.h"

// What the buttons work on: the window and its notebook, the four input entries, the result list, the
// line above it and the plot page that a run fills, the Log page, the two settings pages, and the presses
// on Run taken so far.
struct runControlPage {
    GtkWidget* window = nullptr;
    GtkWidget* notebook = nullptr;
    GtkWidget* snpEntry = nullptr;
    GtkWidget* locationEntry = nullptr;
    GtkWidget* marginEntry = nullptr;
    GtkWidget* blastEntry = nullptr;
    resultListPage* results = nullptr;
    GtkWidget* resultNote = nullptr;
    plotCanvasPage* plots = nullptr;
    logPage* log = nullptr;
    AdvConfEditor* general = nullptr;
    AdvConfEditor* primer3 = nullptr;
    runPressFilter presses;
};

// The line above the result list that says, after a failed run, why it failed and whose results the list
// still shows; hidden until then.
GtkWidget* createResultNote(runControlPage& page);
// Keeps the four input entries and their keys on the general settings page in step both ways: typing in an
// entry shows on the page at once (as no edit of the settings file), a value taken on the page shows in its
// entry. The entries' values from the start (the command line's among them) go to the page first.
void connectInputsToSettings(runControlPage& page);

// Each handler's data is the runControlPage.
// One design run from the four input entries, with the Primer3 page's unsaved edits: the progress process
// follows it, the result list and the plots show it, the Log page keeps its messages, and a run that fails
// says why in the progress log, in a dialog and in the line above the list, which keeps the run before.
gboolean buttonRun_Clicked(GtkWidget* widget, GdkEventButton* event, gpointer data);
// Show the "General Config" and the "Primer3 Config" page.
gboolean buttonPref_Clicked(GtkWidget* widget, GdkEventButton* event, gpointer data);
gboolean buttonPr3Pref_Clicked(GtkWidget* widget, GdkEventButton* event, gpointer data);
