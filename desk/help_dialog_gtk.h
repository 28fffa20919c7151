// The Help button's dialog: what the program does, what the four inputs mean, where to read more.
#pragma once

#include <gtk/gtk.h>

// What the dialog needs: the window it belongs to, and itself while it shows (one at a time; a second
// press brings it to the front).
struct helpDialogPage {
    GtkWidget* parent = nullptr;
    GtkWidget* dialog = nullptr;
};

// The Help button's press handler; data is the helpDialogPage.
gboolean buttonHelp_Clicked(GtkWidget* widget, GdkEventButton* event, gpointer data);
