// Where the plot page puts its frames, separator and printed lines, read from the settings in pixels.
#pragma once

#include <string>

#include "core/config/adv_map.h"

struct plotRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct plotLayout {
    // The left primers' plot frame; its x is also the left edge of their printed lines.
    plotRect forward;
    // The right primers' plot frame; its x is also the left edge of their printed lines.
    plotRect backward;
    // Where the separator image goes, and how much of it from its top left corner.
    plotRect separator;
    // Baseline of the first printed line of each column, and the distance between baselines.
    int printoutStartY = 0;
    int printoutYInc = 0;
};

// The "GUI_PRIMER PLOT_..." settings, each number truncated toward zero (clamped to the int range); a
// missing or unreadable value counts as 0.
plotLayout loadPlotLayout(advMap<std::string, std::string>& settings);
