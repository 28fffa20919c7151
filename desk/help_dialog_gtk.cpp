// The Help button's dialog: what the program does, what the four inputs mean, where to read more.
#include "desk/help_dialog_gtk.h"

#include <string>

namespace {

// Keeps at most one help window per page record. A press on Help builds the window and stores its
// pointer in the record, or presents the window already stored there. Closing destroys the widget,
// whose destroy signal clears the pointer, so the next press builds a new one.
const std::string HELP_TEXT =
    "quorlen-desk designs PCR primer pairs for genotyping one SNP.\n\n"
    "SNP file: the contig, a FASTA file ([rfb]: the BLAST db file below, inside the database folder).\n"
    "SNP pos: the position of the SNP in the contig, counted from 1.\n"
    "Margin: the bases on each side of the SNP that every primer pair must enclose.\n"
    "BLAST db: the FASTA file, inside the database folder, that BLAST searches for other sites.\n\n"
    "Run designs the primers and lists them on the Run page, best first.\n"
    "All settings live in quorlen.conf in the working directory.\n"
    "More in README.md in " QUORLEN_INSTALL_DIR " and at the top of the source tree.";

// Connected to every response, so the Close button and the window manager's close both end here,
// and the response id needs no check.
void closeDialog(GtkDialog* dialog, gint, gpointer) {
    gtk_widget_destroy(GTK_WIDGET(dialog));
}

// Hangs on "destroy" rather than "response" because the dialog can also go down with its parent,
// when no response comes. A pointer left set would make the next press present a destroyed widget.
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
    GtkWidget* text = gtk_label_new(HELP_TEXT.c_str());
    gtk_misc_set_padding(GTK_MISC(text), 12, 12);
    gtk_box_pack_start(GTK_BOX(GTK_DIALOG(helpDialog)->vbox), text, TRUE, TRUE, 0);
    g_signal_connect(G_OBJECT(helpDialog), "response", G_CALLBACK(closeDialog), nullptr);
    // The handler keeps this address, so the record must outlive the dialog.
    g_signal_connect(G_OBJECT(helpDialog), "destroy", G_CALLBACK(forgetDialog), &page);
    gtk_widget_show_all(helpDialog);
    return TRUE;
}
