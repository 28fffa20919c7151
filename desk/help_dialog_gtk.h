// The Help button's dialog: what the program does, what the four inputs mean, where to read more.
#pragma once

#include <gtk/gtk.h>

gboolean buttonHelp_Clicked(GtkWidget* widget, GdkEventButton* event, gpointer data);
