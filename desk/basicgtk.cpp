// Entry of quorlen-desk: splits into the window and the progress process and builds the main window.
#include <gtk/gtk.h>

#include "desk/progress_channel.h"

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    return 0;
}
