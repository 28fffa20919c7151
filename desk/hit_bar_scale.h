// How a hit bar turns a base's hit count into a shade of red, and the legend line that says so.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

enum class HitBarScale {
    none, // the count itself is the shade: 0 black, 255 and more full red
    log,  // black for the fewest hits listed (a unique primer's own site), full red for the most, log between
};

// The scale a "GUI_HITBAR SCALE" value names: "LOG", or "NONE" (also for an empty value, a settings file
// from before the key); nothing for any other text.
std::optional<HitBarScale> hitBarScaleOf(const std::string& text);

// The scale of the setting's value; any other value is named on warnings and gives NONE's colours.
HitBarScale hitBarScaleSetting(const std::string& value, std::ostream& warnings);

struct HitBarColours {
    HitBarScale scale = HitBarScale::none;
    double fewest = 1;     // the smallest count among the listed primers' bars, at least 1
    double largest = 0;    // the largest count among them
    bool anyValue = false; // some bar holds a value
};

// The colours of bars drawn under scale, for bars holding these values: only finite counts count. The
// fewest is what a unique primer's own site gives the search (two on some databases, where the query itself
// is found as well), so black stands for it rather than for a fixed count.
HitBarColours hitBarColoursFor(HitBarScale scale, const std::vector<const std::vector<double>*>& bars);

// The colour index 0 (black) to 255 (full red) of a base with value hits.
int hitBarColour(double value, const HitBarColours& colours);

// The line above the list that says what black and red mean; empty when no bar holds a value.
std::string hitBarLegend(const HitBarColours& colours);
