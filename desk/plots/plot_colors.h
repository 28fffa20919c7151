// The primers' colours in the plots and their printed lines: a fixed palette of dark colours that read on
// the page's white, each primer's chosen by its sequence so that it keeps its colour from run to run.
#pragma once

#include <string>
#include <vector>

#include "desk/plots/plot_data.h"

// Dark colours told apart by hue (after colorblind-safe palettes), none grey like the scale, none light
// like yellow or lavender: each has a contrast ratio of at least 4.5 against white.
const std::vector<rgbColor>& primerPalette();

// A colour for each of sequences (one plot's distinct primers, in any order). Each sequence takes the
// palette colour its hash names, or the next one that no other primer of the plot took; the colours are
// handed out in the sequences' byte order, so they depend on which primers the plot holds, never on the
// order they were found in. With more primers than colours, the palette is handed out again.
std::vector<rgbColor> primerColors(const std::vector<std::string>& sequences);
