// A mode selector: a combo box of the mode names of a mode file, answering with the chosen mode's key.
#pragma once

#include <gtk/gtk.h>
#include <string>

#include "desk/mode_table.h"

class modeSelector {
public:
    modeSelector();
    // Fills the combo from the mode file, starting on "(Default)", and returns it for the caller to place.
    GtkWidget* create(std::string fileName);
    // The key of the mode the combo's entry names, chosen or typed; "" for a name the file does not hold.
    std::string getModeCommand();

    GtkWidget* combo;
    modeTable modes;
    // The names handed to the combo; they point at the keys of modes.
    GList* choices;
};

// Sort and hit-bar modes of the result list, and the plots' draw mode.
extern modeSelector modeSelSort, modeSelHitbar, modeSelDrawSeq;
