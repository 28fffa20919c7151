// Evaluates the two primer plots of a run: every distinct primer's point, label and colour, and the axes.
#pragma once

#include <string>
#include <vector>

#include "core/sequence/primer_data.h"
#include "desk/plots/plot_data.h"
#include "desk/plots/plot_draw.h"

// One plot: a group per distinct primer, in the order of the set's list, on the bounds of its axes.
struct plotSide {
    std::vector<plot_datagroup> groups;
    plotAxes axes;
};

// Both plots as one evaluation leaves them; the groups point into the evaluated set until it changes.
struct plotModel {
    drawDirections directions;
    // The left primers' plot and the right primers' plot.
    plotSide left;
    plotSide right;
};

// The plots the canvas shows, filled from each evaluation; the names below are its parts.
extern plotModel lastPlots;
extern drawDirections& drawdirs;
// The groups of the left and of the right primers.
extern std::vector<plot_datagroup>& pdglp;
extern std::vector<plot_datagroup>& pdgrp;
// Axis bounds of the left-primer plot (…l…) and of the right-primer plot (…r…).
extern double &minimalx, &maximalx, &minimaly, &maximaly;
extern double &minimarx, &maximarx, &minimary, &maximary;

// The plots of set from the X and Y entries' texts ("range list" or "range list|low-high") and the key
// under which the primers' per-base values are read (each primer's svec is refreshed under it).
plotModel evalPlots(primerSet& set, const std::string& xEntry, const std::string& yEntry,
                    const std::string& modeKey);
