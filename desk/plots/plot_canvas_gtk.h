// The plot page's canvas: paints what the plot model computed, and the Redraw button.
#pragma once

#include <gtk/gtk.h>

// The canvas's "expose_event": paints the whole page (both plots, the separator, the printed primer
// lines); TRUE when it painted, FALSE when there is nothing to paint (no right primers).
gboolean expose_event_callback(GtkWidget* widget, GdkEventExpose* event, gpointer data);

// The Redraw button: evaluates the plots again from the X and Y entries and the draw mode, with the
// primers of the last run (no new run), and repaints the canvas.
gboolean redrawCanvas(GtkWidget* widget, GdkEventButton* event, gpointer data);
