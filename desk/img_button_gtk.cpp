// An image from an XPM file in an event box: the buttons and image labels of every toolbar.
#include "desk/img_button_gtk.h"

XpmImage loadXpmImage(const std::string& file, GdkColor* transparent) {
    XpmImage loaded{nullptr, nullptr, nullptr};
    // Without a window GTK 2 needs the colormap given: the system one, as every window here uses.
    loaded.pixmap = gdk_pixmap_colormap_create_from_xpm(nullptr, gdk_colormap_get_system(), &loaded.bitmap,
                                                        transparent, file.c_str());
    if (loaded.pixmap) {
        loaded.image = gtk_pixmap_new(loaded.pixmap, loaded.bitmap);
    } else {
        loaded.bitmap = nullptr;
        loaded.image = gtk_label_new(("[" + file + "]").c_str());
    }
    return loaded;
}

GtkWidget* ImgButton::create(const std::string& file, GdkColor* transparent, ImgButtonHandler handler,
                             void* data) {
    XpmImage loaded = loadXpmImage(file, transparent);
    pixmap = loaded.pixmap;
    bitmap = loaded.bitmap;
    image = loaded.image;
    eventBox = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(eventBox), image);
    if (handler)
        g_signal_connect(G_OBJECT(eventBox), "button_press_event", G_CALLBACK(handler), data);
    return eventBox;
}
