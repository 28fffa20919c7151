// A mode selector: a combo box of the mode names of a mode file, answering with the chosen mode's key.
#include "desk/mode_selector_gtk.h"

modeSelector modeSelSort, modeSelHitbar, modeSelDrawSeq;

modeSelector::modeSelector() : combo(nullptr), modes("", ""), choices(nullptr) {}

GtkWidget* modeSelector::create(std::string fileName) {
    choices = nullptr;
    combo = gtk_combo_new();
    gtk_widget_show(combo);
    loadModes(modes, fileName);
    for (const auto& mode : modes)
        choices = g_list_append(choices, const_cast<char*>(mode.first.c_str()));
    if (choices)
        gtk_combo_set_popdown_strings(GTK_COMBO(combo), choices);
    gtk_entry_set_text(GTK_ENTRY(GTK_COMBO(combo)->entry), DEFAULT_MODE_NAME);
    return combo;
}

std::string modeSelector::getModeCommand() {
    return modeCommand(modes, gtk_entry_get_text(GTK_ENTRY(GTK_COMBO(combo)->entry)));
}
