// The plot page's canvas: paints what the plot model computed, and the Redraw button.
#pragma once

#include <gtk/gtk.h>

#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"
#include "desk/mode_selector_gtk.h"
#include "desk/plots/plot_entry.h"
#include "desk/plots/plot_eval.h"

// What the page paints and reads: the canvas, the X and Y entries with the entries last taken and the line
// that says why typed ones were refused, the draw mode, the last run's primers and contig, the separator
// image (null when it could not be loaded) and the plots last evaluated.
struct plotCanvasPage {
    GtkWidget* canvas = nullptr;
    GtkWidget* xEntry = nullptr;
    GtkWidget* yEntry = nullptr;
    plotEntryCheck entries;
    GtkWidget* message = nullptr;
    modeSelector* drawMode = nullptr;
    primerSet* set = nullptr;
    fastaLoader* contig = nullptr;
    GdkPixmap* separator = nullptr;
    plotModel* plots = nullptr;
};

// The canvas's "expose_event" (data: the plotCanvasPage): paints the whole page (both plots, the separator,
// the printed primer lines); TRUE when it painted, FALSE when there is nothing to paint (no right primers).
gboolean expose_event_callback(GtkWidget* widget, GdkEventExpose* event, gpointer data);

// Checks the X and Y entries as typed: when both read, they are taken and the page's message line empties;
// otherwise the message line (and standard error) says which is bad, and the entries taken before stay.
bool takePlotEntries(plotCanvasPage& page);

// The Redraw button (data: the plotCanvasPage): evaluates the plots again from the X and Y entries and the
// draw mode, with the primers of the last run (no new run), and repaints the canvas. With a bad entry the
// plots stay as they are.
gboolean redrawCanvas(GtkWidget* widget, GdkEventButton* event, gpointer data);
