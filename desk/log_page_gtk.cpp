// The "Log" page: the progress messages of the last run, kept once the progress window has gone with them.
#include "desk/log_page_gtk.h"

namespace {

const char* const NO_RUN_YET = "No run yet: the messages of the last run show here once it has ended.";

} // namespace

GtkWidget* createLogPage(logPage& page) {
    page.box = gtk_vbox_new(FALSE, 5);
    gtk_container_set_border_width(GTK_CONTAINER(page.box), 5);
    page.title = gtk_label_new(NO_RUN_YET);
    gtk_misc_set_alignment(GTK_MISC(page.title), 0, 0.5);
    page.text = gtk_text_view_new();
    gtk_text_view_set_editable(GTK_TEXT_VIEW(page.text), FALSE);
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(page.text), GTK_WRAP_WORD);
    gtk_text_view_set_left_margin(GTK_TEXT_VIEW(page.text), 4);
    GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_AUTOMATIC, GTK_POLICY_ALWAYS);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(scroller), page.text);
    gtk_box_pack_start(GTK_BOX(page.box), page.title, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(page.box), scroller, TRUE, TRUE, 0);
    return page.box;
}

void showRunLog(logPage& page, const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& message : messages)
        text += message + "\n";
    gtk_label_set_text(GTK_LABEL(page.title),
                       ("The last run's messages (" + std::to_string(messages.size()) + "):").c_str());
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(page.text)), text.c_str(), -1);
}
