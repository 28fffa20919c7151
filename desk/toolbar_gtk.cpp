// The detachable toolbars of the main window, the settings pages and the value dialog.
#include "desk/toolbar_gtk.h"

GtkWidget* newToolbar(GtkWidget*& bar) {
    bar = gtk_toolbar_new();
    gtk_toolbar_set_orientation(GTK_TOOLBAR(bar), GTK_ORIENTATION_HORIZONTAL);
    gtk_toolbar_set_style(GTK_TOOLBAR(bar), GTK_TOOLBAR_BOTH);
    GtkWidget* box = gtk_handle_box_new();
    gtk_container_add(GTK_CONTAINER(box), bar);
    return box;
}
