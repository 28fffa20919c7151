// The small dialog in which a settings page's value is typed, or picked with a file selector.
#pragma once

#include <gtk/gtk.h>
#include <string>

#include "desk/img_button_gtk.h"

class AdvEditDlg {
public:
    // Told once the dialog has closed: accepted by OK, not by Cancel or by closing the window.
    using Callback = void (*)(AdvEditDlg* dialog, bool accepted, void* data);

    // Opens the dialog over parentWindow, which stays insensitive until the dialog closes; the entry
    // starts with value, all of it selected, so typing replaces it.
    void show(GtkWidget* parentWindow, const char* title, const std::string& fileImage,
              const std::string& value, Callback callback, void* callbackData);
    // The value and the entry's text.
    void setValue(const std::string& newValue);

    static void dialogOK(GtkWidget* button, gpointer dialog);
    static void dialogCancel(GtkWidget* button, gpointer dialog);
    static void distroyDialog(GtkWidget* window, gpointer dialog);
    static gboolean selectFile(GtkWidget* widget, GdkEventButton* event, gpointer dialog);
    static void selectFileDone(GtkWidget* button, gpointer dialog);
    static void selectFileCancel(GtkWidget* button, gpointer dialog);

    GtkWidget* parentWindow = nullptr;
    GtkWidget* window = nullptr;
    GtkWidget* label = nullptr;
    GtkWidget* handleBox = nullptr;
    GtkWidget* toolbar = nullptr;
    GtkWidget* fileSelector = nullptr;
    ImgButton btnFile{};
    // The value being edited; after OK the result.
    std::string value;
    GtkWidget* combo = nullptr;
    GtkWidget* btnOK = nullptr;
    GtkWidget* btnCancel = nullptr;
    GtkWidget* buttonRow = nullptr;
    Callback callback = nullptr;
    void* callbackData = nullptr;
    // Whether OK closed the dialog.
    bool accepted = false;

private:
    static void forgetFileSelector(GtkWidget* selector, gpointer dialog);
};
