// The small dialog in which a settings page's value is typed, or picked with a file selector.
#pragma once

#include <functional>
#include <gtk/gtk.h>
#include <string>

#include "desk/img_button_gtk.h"

class AdvEditDlg {
public:
    // Told once the dialog has closed: accepted by OK, not by Cancel or by closing the window.
    using Callback = void (*)(AdvEditDlg* dialog, bool accepted, void* data);
    // Why a typed value cannot be taken; empty when it can.
    using Check = std::function<std::string(const std::string& value)>;

    // Opens the dialog over parentWindow, which stays insensitive until the dialog closes. Its title is
    // title, followed by ": " and what when what is not empty; its first line is what, or title. The entry
    // starts with value, all of it selected, so typing replaces it. check, when set, judges the value on
    // OK: a value it refuses keeps the dialog open with the reason under the entry.
    void show(GtkWidget* parentWindow, const std::string& title, const std::string& what,
              const std::string& fileImage, const std::string& value, Check check, Callback callback,
              void* callbackData);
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
    // Why the value last tried with OK was refused; empty until then.
    GtkWidget* reason = nullptr;
    Check check;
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
