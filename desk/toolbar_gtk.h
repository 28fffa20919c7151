// The detachable toolbars of the main window, the settings pages and the value dialog.
#pragma once

#include <gtk/gtk.h>

// A horizontal toolbar of images with their texts in its own handle box, which is returned; bar is set to
// the toolbar.
GtkWidget* newToolbar(GtkWidget*& bar);
