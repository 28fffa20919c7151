// Before the window closes: Save / Discard / Cancel when a settings page holds edits not saved.
#include "desk/unsaved_edits_gtk.h"

#include <string>

#include "desk/unsaved_edits.h"

namespace {

// Gathers the pages that hold unsaved edits, asks one modal question about them all and turns the
// answer into whether the window may close. The two answers are positive because GTK's own
// response ids are negative, so they cannot clash.
enum answer : gint { SAVE = 1, DISCARD = 2 };

gint ask(GtkWidget* window, const std::vector<std::string>& files) {
    // The text goes through "%s" so that a percent sign in a file name is not read as a format.
    GtkWidget* question = gtk_message_dialog_new(
        GTK_WINDOW(window), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s", unsavedEditsQuestion(files).c_str());
    gtk_window_set_title(GTK_WINDOW(question), "Unsaved settings");
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(question),
                                             "Save writes them before the window closes; Discard closes "
                                             "without them; Cancel goes back to the window.");
    gtk_dialog_add_buttons(GTK_DIALOG(question), "_Save", SAVE, "_Discard", DISCARD, "_Cancel",
                           GTK_RESPONSE_CANCEL, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(question), GTK_RESPONSE_CANCEL);
    const gint answered = gtk_dialog_run(GTK_DIALOG(question));
    // gtk_dialog_run leaves the dialog alive.
    gtk_widget_destroy(question);
    return answered;
}

} // namespace

bool mayCloseWindow(GtkWidget* window, const std::vector<AdvConfEditor*>& pages) {
    std::vector<AdvConfEditor*> unsaved;
    std::vector<std::string> files;
    for (AdvConfEditor* page : pages)
        if (page->model.hasUnsavedEdits()) {
            unsaved.push_back(page);
            files.push_back(page->model.fileName());
        }
    if (unsaved.empty())
        return true;
    switch (ask(window, files)) {
    case SAVE: {
        bool saved = true;
        // save() stands before && so that a failed page does not stop later ones from being saved;
        // one failure still makes the result false.
        for (AdvConfEditor* page : unsaved)
            saved = page->save() && saved;
        return saved;
    }
    case DISCARD:
        return true;
    // Closing the question gives GTK_RESPONSE_DELETE_EVENT, which lands here with Cancel.
    default:
        return false;
    }
}
