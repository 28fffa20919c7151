// The main toolbar's Run, Settings and Primer3 Settings buttons.
#pragma once

#include <gtk/gtk.h>

#include "desk/plots/plot_canvas_gtk.h"
#include "desk/result_list_gtk.h"
#include "desk/run_presses.h"

// What the buttons work on: the window and its notebook, the four input entries, the result list and the
// plot page that a run fills, and the presses on Run taken so far.
struct runControlPage {
    GtkWidget* window = nullptr;
    GtkWidget* notebook = nullptr;
    GtkWidget* snpEntry = nullptr;
    GtkWidget* locationEntry = nullptr;
    GtkWidget* marginEntry = nullptr;
    GtkWidget* blastEntry = nullptr;
    resultListPage* results = nullptr;
    plotCanvasPage* plots = nullptr;
    runPressFilter presses;
};

// Each handler's data is the runControlPage.
// One design run from the four input entries: the progress process follows it, the result list and the
// plots show it, and a run that fails says why in the progress log and in a dialog.
gboolean buttonRun_Clicked(GtkWidget* widget, GdkEventButton* event, gpointer data);
// Show the "General Config" and the "Primer3 Config" page.
gboolean buttonPref_Clicked(GtkWidget* widget, GdkEventButton* event, gpointer data);
gboolean buttonPr3Pref_Clicked(GtkWidget* widget, GdkEventButton* event, gpointer data);
