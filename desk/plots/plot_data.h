// What the primer plots show: the chosen ranges, and one point, label and colour per plotted primer.
#pragma once

#include <string>
#include <vector>

#include "core/sequence/primer_data.h"
#include "desk/plots/plot_range.h"

// The bases summed for the X and for the Y value, the draw mode's name, and the key of the per-base values
// summed (what the axis titles name).
struct drawDirections {
    std::vector<range> xRanges;
    std::vector<range> yRanges;
    std::string mode;
    std::string valueKey;
};

struct plot_plotpoint {
    double x = 0.0;
    double y = 0.0;
    std::string label;
};

// Components 0 to 255.
struct rgbColor {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// One primer's entry in a plot; primer points into the result set and is not owned.
struct plot_datagroup {
    std::vector<plot_plotpoint> points;
    std::vector<plot_plotpoint> extraPoints;
    plot_plotpoint point;
    rgbColor color;
    Primer_data* primer = nullptr;
};

// Empties both point lists.
void resetplot_datagroup(plot_datagroup& group);
