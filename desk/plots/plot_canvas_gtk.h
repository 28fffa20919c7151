// The plot page's canvas: paints what the plot model computed, and the Redraw button.
#pragma once

#include <gtk/gtk.h>

#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"
#include "desk/mode_selector_gtk.h"
#include "desk/plots/plot_eval.h"

// What the page paints and reads: the canvas, the X and Y entries and the draw mode, the last run's
// primers and contig, the separator image (null when it could not be loaded) and the plots last evaluated.
struct plotCanvasPage {
    GtkWidget* canvas = nullptr;
    GtkWidget* xEntry = nullptr;
    GtkWidget* yEntry = nullptr;
    modeSelector* drawMode = nullptr;
    primerSet* set = nullptr;
    fastaLoader* contig = nullptr;
    GdkPixmap* separator = nullptr;
    plotModel* plots = nullptr;
};

// The canvas's "expose_event" (data: the plotCanvasPage): paints the whole page (both plots, the separator,
// the printed primer lines); TRUE when it painted, FALSE when there is nothing to paint (no right primers).
gboolean expose_event_callback(GtkWidget* widget, GdkEventExpose* event, gpointer data);

// The Redraw button (data: the plotCanvasPage): evaluates the plots again from the X and Y entries and the
// draw mode, with the primers of the last run (no new run), and repaints the canvas.
gboolean redrawCanvas(GtkWidget* widget, GdkEventButton* event, gpointer data);
