// An image from an XPM file in an event box: the buttons and image labels of every toolbar.
#pragma once

#include <gtk/gtk.h>
#include <string>

// A button-press handler; returning TRUE ends the handling of the event.
using ImgButtonHandler = gboolean (*)(GtkWidget* widget, GdkEventButton* event, gpointer data);

// An image loaded from an XPM file, with its transparency mask, shown by a widget; null pixmap and
// bitmap when the file cannot be loaded.
struct XpmImage {
    GdkPixmap* pixmap;
    GdkBitmap* bitmap;
    GtkWidget* image;
};

// Loads file with no window; transparent (may be null) fills the transparent pixels. A file that cannot
// be loaded is shown as its name in brackets, so the place of the image stays visible.
XpmImage loadXpmImage(const std::string& file, GdkColor* transparent);

struct ImgButton {
    GdkPixmap* pixmap;
    GdkBitmap* bitmap;
    GtkWidget* image;
    GtkWidget* eventBox;

    // Fills the button from file and connects handler (may be null) to presses on its event box, which
    // it returns for the caller to place.
    GtkWidget* create(const std::string& file, GdkColor* transparent, ImgButtonHandler handler, void* data);
};
