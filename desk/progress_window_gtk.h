// The progress process: a hidden popup with a message log above a progress bar, following the window
// process through the progress files every 200 ms.
#pragma once

#include <gtk/gtk.h>
#include <string>

struct _ProgressData {
    GtkWidget* window;
    GtkWidget* bar;
    guint timer;
};

extern _ProgressData* pdata;
extern GtkWidget* progress_msg_text;
extern GtkWidget* msgcroller;

// Builds the progress window and runs the process's event loop until the run state says "quit" or the
// window process is gone; returns the process's exit status.
int runProgressProcess(int argc, char** argv);

gboolean progress_timeout(gpointer bar);
void FlushProgressMsg();
void showProgressMsg(std::string line);
void destroy_progress(GtkWidget* widget, _ProgressData* data);
