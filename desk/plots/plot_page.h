// The whole "Primer 5'/3' Plots" page as shapes, from what evalPlots returned: both plots, the separator and
// the printed primer lines.
//
// The canvas's expose handler is meant to do no more than:
//     DrawingContext context;
//     if (!drawPlotPage(context, set, plots, valueName, loadPlotLayout(cio), w, h, separator != nullptr,
//                       contig))
//         return 0;
//     replay context.shapes in order (see plot_shapes.h), each in its own colour and the plot font;
//     return 1;
#pragma once

#include <string>

#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"
#include "desk/plots/plot_draw.h"
#include "desk/plots/plot_eval.h"
#include "desk/plots/plot_layout.h"

// Fills context.shapes, in drawing order:
//   1. the background, near white, over the canvas (canvasWidth by canvasHeight from (0, 0));
//   2. the left plot: its frame in cyan, its tick marks and their values in dark grey, its titles in black
//      ("left primers", and the axes' titles naming valueName, the per-base values summed, and the bases
//      of plots.directions; see draw_titles), then for each group of plots.left its point and label in its
//      colour (boxes of 5 by 5 pixels, no label covering another text or a point), on the axes of
//      plots.left;
//   3. the right plot likewise from plots.right, titled "right primers";
//   4. the separator image's copy, when separatorLoaded;
//   5. the printed lines, one per group in its colour (name, contig position, length, sequence): the left
//      column at the forward frame's x, the right column at the backward frame's x, both from the baseline
//      printoutStartY on, printoutYInc apart. A point left out of its plot keeps its printed line.
// Returns false and draws nothing when set has no right primers (before the first run, or after a run
// that found none); the left primers are not looked at for that.
bool drawPlotPage(DrawingContext& context, const primerSet& set, const plotModel& plots,
                  const std::string& valueName, const plotLayout& layout, int canvasWidth, int canvasHeight,
                  bool separatorLoaded, fastaLoader* loader);
