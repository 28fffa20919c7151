// The "Log" page: the progress messages of the last run, kept once the progress window has gone with them.
#pragma once

#include <gtk/gtk.h>
#include <string>
#include <vector>

struct logPage {
    GtkWidget* box = nullptr;
    GtkWidget* title = nullptr;
    GtkWidget* text = nullptr;
};

// Builds the page, empty until the first run, and returns its box.
GtkWidget* createLogPage(logPage& page);
// Shows the messages of the run that just ended, one a line, in place of the run's before.
void showRunLog(logPage& page, const std::vector<std::string>& messages);
