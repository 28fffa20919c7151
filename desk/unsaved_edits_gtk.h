// Before the window closes: Save / Discard / Cancel when a settings page holds edits not saved.
#pragma once

#include <gtk/gtk.h>
#include <vector>

#include "desk/conf_editor_gtk.h"

// True when the window may close: no page holds unsaved edits, or the user saved them (every save
// succeeded) or discarded them. Cancel, closing the question, or a save that failed keep the window.
bool mayCloseWindow(GtkWidget* window, const std::vector<AdvConfEditor*>& pages);
