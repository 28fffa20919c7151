// The Help button's dialog: what the program does, what the four inputs mean, where to read more
// (desk/help_text.h).
#include "desk/help_dialog_gtk.h"

#include <string>

#include "desk/help_text.h"

namespace {

// Shows at most one help window per helpDialogPage, whose dialog pointer is the shared state: a
// press presents the window it names, or builds one and records it. Closing destroys the window,
// and its destroy signal clears the pointer for the next press.
bool pathExists(const std::string& path) {
    return g_file_test(path.c_str(), G_FILE_TEST_EXISTS);
}

// Closing from the title bar arrives here too, as GtkDialog turns it into a response.
void closeDialog(GtkDialog* dialog, gint, gpointer) {
    gtk_widget_destroy(GTK_WIDGET(dialog));
}

void forgetDialog(GtkWidget*, gpointer page) {
    static_cast<helpDialogPage*>(page)->dialog = nullptr;
}

} // namespace

gboolean buttonHelp_Clicked(GtkWidget*, GdkEventButton*, gpointer data) {
    helpDialogPage& page = *static_cast<helpDialogPage*>(data);
    if (page.dialog) {
        gtk_window_present(GTK_WINDOW(page.dialog));
        return TRUE;
    }
    GtkWidget* helpDialog =
        gtk_dialog_new_with_buttons("Quorlen help", GTK_WINDOW(page.parent), GTK_DIALOG_DESTROY_WITH_PARENT,
                                    GTK_STOCK_CLOSE, GTK_RESPONSE_CLOSE, nullptr);
    page.dialog = helpDialog;
    GtkWidget* text = gtk_label_new(helpText(QUORLEN_INSTALL_DIR, QUORLEN_SOURCE_DIR, pathExists).c_str());
    gtk_label_set_selectable(GTK_LABEL(text), TRUE);
    gtk_misc_set_padding(GTK_MISC(text), 12, 12);
    gtk_box_pack_start(GTK_BOX(GTK_DIALOG(helpDialog)->vbox), text, TRUE, TRUE, 0);
    g_signal_connect(G_OBJECT(helpDialog), "response", G_CALLBACK(closeDialog), nullptr);
    // Tied to destroy, not response, so the pointer is also cleared when the window goes down with
    // its parent. The page must outlive the dialog.
    g_signal_connect(G_OBJECT(helpDialog), "destroy", G_CALLBACK(forgetDialog), &page);
    gtk_widget_show_all(helpDialog);
    return TRUE;
}
