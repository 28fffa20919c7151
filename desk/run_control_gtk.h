// The main toolbar's Run, Settings and Primer3 Settings buttons.
#pragma once

#include <gtk/gtk.h>

// One design run from the four input entries: the progress process follows it, the result list and the
// plots show it, and a run that fails says why in the progress log and in a dialog.
gboolean buttonRun_Clicked(GtkWidget* widget, GdkEventButton* event, gpointer data);
// Show the "General Config" and the "Primer3 Config" page.
gboolean buttonPref_Clicked(GtkWidget* widget, GdkEventButton* event, gpointer data);
gboolean buttonPr3Pref_Clicked(GtkWidget* widget, GdkEventButton* event, gpointer data);
