// Evaluates the two primer plots of a run: every distinct primer's point, label and colour, and the axes.
#pragma once

#include <string>
#include <vector>

#include "core/sequence/primer_data.h"
#include "desk/plots/plot_data.h"

extern drawDirections drawdirs;
// The groups of the left and of the right primers, in the order of the set's lists.
extern std::vector<plot_datagroup> pdglp;
extern std::vector<plot_datagroup> pdgrp;
// Axis bounds of the left-primer plot (…l…) and of the right-primer plot (…r…).
extern double minimalx, maximalx, minimaly, maximaly;
extern double minimarx, maximarx, minimary, maximary;

// Rebuilds drawdirs, the groups and the bounds from set, the X and Y entries' texts ("range list" or
// "range list|low-high") and the key under which the primers' per-base values are read. The groups point
// into set until it changes.
void evalPlots(primerSet& set, const std::string& xEntry, const std::string& yEntry,
               const std::string& modeKey);
