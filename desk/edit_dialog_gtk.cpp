// The small dialog in which a settings page's value is typed, or picked with a file selector.
#include "desk/edit_dialog_gtk.h"

#include <iostream>
#include <utility>

#include "desk/toolbar_gtk.h"

namespace {

// Shows a value dialog without blocking: show builds the window and returns, and the answer comes
// later through the callback. OK, Cancel and the window manager's close all end in distroyDialog,
// which enables the parent window again and reports accepted. A file picked in the selector only
// fills the entry and still needs OK. One object serves one open dialog at a time and can be shown
// again after it closes.
GtkWidget* entryOf(GtkWidget* combo) {
    return GTK_COMBO(combo)->entry;
}

} // namespace

void AdvEditDlg::show(GtkWidget* parent, const std::string& title, const std::string& what,
                      const std::string& fileImage, const std::string& initialValue, Check valueCheck,
                      Callback onClose, void* onCloseData) {
    parentWindow = parent;
    value = initialValue;
    // Only dialogOK sets this to true, so it has to be reset for each opening.
    accepted = false;
    check = std::move(valueCheck);
    callback = onClose;
    callbackData = onCloseData;

    window = gtk_dialog_new();
    // With "Enter Value" and the key "path", the title reads "Enter Value: path" and the label
    // just "path". The joined string lives until the call ends, so its c_str() is valid here.
    gtk_window_set_title(GTK_WINDOW(window), what.empty() ? title.c_str() : (title + ": " + what).c_str());
    GtkWidget* area = GTK_DIALOG(window)->vbox;
    label = gtk_label_new(what.empty() ? title.c_str() : what.c_str());
    gtk_label_set_selectable(GTK_LABEL(label), TRUE);
    gtk_box_pack_start(GTK_BOX(area), label, FALSE, FALSE, 0);

    handleBox = newToolbar(toolbar);
    gtk_toolbar_append_widget(GTK_TOOLBAR(toolbar), btnFile.create(fileImage, nullptr, selectFile, this),
                              "Browse File...", "Private");
    gtk_box_pack_start(GTK_BOX(area), handleBox, FALSE, FALSE, 0);

    combo = gtk_combo_new();
    gtk_entry_set_text(GTK_ENTRY(entryOf(combo)), value.c_str());
    gtk_box_pack_start(GTK_BOX(area), combo, FALSE, FALSE, 0);
    reason = gtk_label_new("");
    gtk_label_set_line_wrap(GTK_LABEL(reason), TRUE);
    gtk_box_pack_start(GTK_BOX(area), reason, FALSE, FALSE, 0);

    buttonRow = gtk_hbox_new(TRUE, 5);
    btnOK = gtk_button_new_with_mnemonic("_OK");
    btnCancel = gtk_button_new_with_mnemonic("_Cancel");
    gtk_box_pack_start(GTK_BOX(buttonRow), btnOK, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(buttonRow), btnCancel, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(area), buttonRow, FALSE, FALSE, 0);
    // The two buttons sit in the dialog's own area; the empty action area below them would only add a line.
    gtk_dialog_set_has_separator(GTK_DIALOG(window), FALSE);
    // Has to be set before gtk_widget_show_all below, which would otherwise show the area.
    gtk_widget_set_no_show_all(GTK_DIALOG(window)->action_area, TRUE);

    g_signal_connect(G_OBJECT(window), "destroy", G_CALLBACK(distroyDialog), this);
    g_signal_connect(G_OBJECT(btnOK), "clicked", G_CALLBACK(dialogOK), this);
    g_signal_connect(G_OBJECT(btnCancel), "clicked", G_CALLBACK(dialogCancel), this);

    // Wide enough for a path.
    gtk_window_set_default_size(GTK_WINDOW(window), 360, -1);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    gtk_widget_show_all(window);
    gtk_widget_grab_focus(entryOf(combo));
    // Keeps the page from opening a second dialog on this object while its fields are in use;
    // distroyDialog undoes it.
    gtk_widget_set_sensitive(parentWindow, FALSE);
}

// Changes value before any OK, so after a cancel it may hold a picked path; the owner has to go by
// accepted. Without an open dialog, combo is null and only value is set.
void AdvEditDlg::setValue(const std::string& newValue) {
    value = newValue;
    if (combo)
        gtk_entry_set_text(GTK_ENTRY(entryOf(combo)), value.c_str());
}

void AdvEditDlg::dialogOK(GtkWidget*, gpointer data) {
    auto* dialog = static_cast<AdvEditDlg*>(data);
    const std::string typed = gtk_entry_get_text(GTK_ENTRY(entryOf(dialog->combo)));
    // An empty reason, or no check at all, lets the text through. A refusal leaves the dialog open
    // with value and accepted unchanged, so the user can correct the entry.
    if (const std::string refused = dialog->check ? dialog->check(typed) : ""; !refused.empty()) {
        std::cerr << refused << std::endl;
        gtk_label_set_text(GTK_LABEL(dialog->reason), refused.c_str());
        gtk_widget_grab_focus(entryOf(dialog->combo));
        return;
    }
    // Both are set before the destroy, because that runs distroyDialog at once and the callback
    // reads them there.
    dialog->value = typed;
    dialog->accepted = true;
    gtk_widget_destroy(dialog->window);
}

void AdvEditDlg::dialogCancel(GtkWidget*, gpointer data) {
    gtk_widget_destroy(static_cast<AdvEditDlg*>(data)->window);
}

void AdvEditDlg::distroyDialog(GtkWidget*, gpointer data) {
    auto* dialog = static_cast<AdvEditDlg*>(data);
    // The selector's handlers work on this dialog, so it must not outlive the window. Its own
    // destroy handler sets fileSelector to null.
    if (dialog->fileSelector)
        gtk_widget_destroy(dialog->fileSelector);
    // A null combo tells setValue that there is no entry left to fill.
    dialog->window = dialog->combo = dialog->label = dialog->reason = nullptr;
    gtk_widget_set_sensitive(dialog->parentWindow, TRUE);
    // Told last, so the callback finds the parent window usable again. Closed by the window manager, the
    // dialog counts as cancelled.
    Callback told = dialog->callback;
    // Cleared before the call, so one show reports at most once, and a callback that shows the
    // dialog again keeps the new callback it sets.
    dialog->callback = nullptr;
    if (told)
        told(dialog, dialog->accepted, dialog->callbackData);
}

gboolean AdvEditDlg::selectFile(GtkWidget*, GdkEventButton*, gpointer data) {
    auto* dialog = static_cast<AdvEditDlg*>(data);
    // A selector that is already open is brought to the front instead of being replaced, which
    // would lose the pointer to the first.
    if (dialog->fileSelector) {
        gtk_window_present(GTK_WINDOW(dialog->fileSelector));
        return TRUE;
    }
    GtkWidget* selector = gtk_file_selection_new("Select File");
    dialog->fileSelector = selector;
    gtk_file_selection_set_filename(GTK_FILE_SELECTION(selector), dialog->value.c_str());
    gtk_window_set_transient_for(GTK_WINDOW(selector), GTK_WINDOW(dialog->window));
    gtk_window_set_modal(GTK_WINDOW(selector), TRUE);
    g_signal_connect(G_OBJECT(GTK_FILE_SELECTION(selector)->ok_button), "clicked", G_CALLBACK(selectFileDone),
                     dialog);
    g_signal_connect(G_OBJECT(GTK_FILE_SELECTION(selector)->cancel_button), "clicked",
                     G_CALLBACK(selectFileCancel), dialog);
    g_signal_connect(G_OBJECT(selector), "destroy", G_CALLBACK(forgetFileSelector), dialog);
    gtk_widget_show(selector);
    return TRUE;
}

void AdvEditDlg::selectFileDone(GtkWidget*, gpointer data) {
    auto* dialog = static_cast<AdvEditDlg*>(data);
    // Copied before the destroy, since the returned text belongs to the selector.
    const std::string chosen = gtk_file_selection_get_filename(GTK_FILE_SELECTION(dialog->fileSelector));
    gtk_widget_destroy(dialog->fileSelector);
    dialog->setValue(chosen);
}

void AdvEditDlg::selectFileCancel(GtkWidget*, gpointer data) {
    gtk_widget_destroy(static_cast<AdvEditDlg*>(data)->fileSelector);
}

// Runs however the selector closes, so the next click on the file button builds a new one.
void AdvEditDlg::forgetFileSelector(GtkWidget*, gpointer data) {
    static_cast<AdvEditDlg*>(data)->fileSelector = nullptr;
}
