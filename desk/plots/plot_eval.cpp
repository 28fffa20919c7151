// Evaluates the two primer plots of a run: every distinct primer's point, label and colour, and the axes.
#include "desk/plots/plot_eval.h"

#include <cstddef>
#include <iostream>
#include <set>
#include <sstream>
#include <utility>

#include "core/text/text_utils.h"
#include "desk/mode_table.h"
#include "desk/plots/plot_colors.h"
#include "desk/progress_channel.h"

plotModel lastPlots;
drawDirections& drawdirs = lastPlots.directions;
std::vector<plot_datagroup>& pdglp = lastPlots.left.groups;
std::vector<plot_datagroup>& pdgrp = lastPlots.right.groups;
double &minimalx = lastPlots.left.axes.minX, &maximalx = lastPlots.left.axes.maxX;
double &minimaly = lastPlots.left.axes.minY, &maximaly = lastPlots.left.axes.maxY;
double &minimarx = lastPlots.right.axes.minX, &maximarx = lastPlots.right.axes.maxX;
double &minimary = lastPlots.right.axes.minY, &maximary = lastPlots.right.axes.maxY;

namespace {

constexpr double NO_MINIMUM = 1000000.0;
constexpr double WIDENING = 1.1;
// A right label carries at most this many characters of the primer's name.
constexpr std::size_t RIGHT_LABEL_NAME = 5;

// The primer's per-base values summed over the ranges; a base in several ranges counts once for each.
// Only the values present are read, whatever the ranges name.
double sumOver(const Primer_data& primer, const std::vector<range>& ranges) {
    double sum = 0.0;
    int length = primer.seq.length();
    for (const range& span : ranges) {
        range indices = getrealrange(length, span);
        for (int i = indices.from; i <= indices.to; ++i)
            if (i >= 0 && static_cast<std::size_t>(i) < primer.svec.size())
                sum += primer.svec[i];
    }
    return sum;
}

// One group per distinct sequence, for its first primer.
plotSide evalSide(std::vector<Primer_data>& primers, const drawDirections& directions,
                  const std::string& modeKey, std::size_t nameLength) {
    plotSide side;
    side.axes = {NO_MINIMUM, 0.0, NO_MINIMUM, 0.0};
    plotAxes& bounds = side.axes;
    std::set<std::string> seen;
    for (Primer_data& primer : primers) {
        std::string text = primer.seq.toString();
        if (seen.count(text))
            continue;
        primer.refreshSeqScore(modeKey);
        plot_datagroup group;
        group.point.x = sumOver(primer, directions.xRanges);
        group.point.y = sumOver(primer, directions.yRanges);
        group.point.label =
            primer.name.substr(0, nameLength) + ":" + strof2(group.point.x) + "," + strof2(group.point.y);
        if (group.point.x > bounds.maxX)
            bounds.maxX = group.point.x;
        if (group.point.y > bounds.maxY)
            bounds.maxY = group.point.y;
        if (group.point.x < bounds.minX)
            bounds.minX = group.point.x;
        if (group.point.y < bounds.minY)
            bounds.minY = group.point.y;
        group.primer = &primer;
        side.groups.push_back(group);
        seen.insert(text);
    }
    std::vector<std::string> sequences;
    for (const plot_datagroup& group : side.groups)
        sequences.push_back(group.primer->seq.toString());
    const std::vector<rgbColor> colors = primerColors(sequences);
    for (std::size_t i = 0; i < side.groups.size(); ++i)
        side.groups[i].color = colors[i];
    return side;
}

// Without "|" the primers' extremes are widened by a tenth; "|low-high" fixes the axis in both plots.
void settleAxis(const std::vector<std::string>& parts, const char* axis, double& leftMin, double& rightMin,
                double& leftMax, double& rightMax) {
    if (parts.size() <= 1) {
        leftMin /= WIDENING;
        rightMin /= WIDENING;
        leftMax *= WIDENING;
        rightMax *= WIDENING;
        return;
    }
    std::cerr << "!!!!!!!!!!!!! " << axis << "split > 1\n";
    std::vector<std::string> limits = str_split(parts[1], "-");
    if (limits.size() < 2)
        return;
    leftMin = rightMin = valOf(limits[0]);
    leftMax = rightMax = valOf(limits[1]);
}

std::string firstPart(const std::vector<std::string>& parts) {
    return parts.empty() ? "" : parts[0];
}

} // namespace

plotModel evalPlots(primerSet& set, const std::string& xEntry, const std::string& yEntry,
                    const std::string& modeKey) {
    std::vector<std::string> xParts = str_split(xEntry, "|");
    std::vector<std::string> yParts = str_split(yEntry, "|");
    std::cerr << "xSplit:0 = " << firstPart(xParts) << "\n"
              << "ySplit:0 = " << firstPart(yParts) << "\n";
    plotModel plots;
    plots.directions.xRanges = parseRange(firstPart(xParts));
    plots.directions.yRanges = parseRange(firstPart(yParts));
    plots.directions.mode = DEFAULT_MODE_NAME;
    plots.directions.valueKey = modeKey;
    std::cerr << "draw mode:" << modeKey << "\n";
    plots.left = evalSide(set.left, plots.directions, modeKey, std::string::npos);
    plots.right = evalSide(set.right, plots.directions, modeKey, RIGHT_LABEL_NAME);
    plotAxes& left = plots.left.axes;
    plotAxes& right = plots.right.axes;
    settleAxis(xParts, "x", left.minX, right.minX, left.maxX, right.maxX);
    settleAxis(yParts, "y", left.minY, right.minY, left.maxY, right.maxY);
    // The bounds are a trace for whoever follows the program's progress, not news to a user.
    for (const auto& [a, b] : {std::pair{left.minX, right.minX}, std::pair{left.minY, right.minY},
                               std::pair{left.maxX, right.maxX}, std::pair{left.maxY, right.maxY}}) {
        std::ostringstream line;
        line << "mmm " << a << "," << b;
        SHOWPROGRESS(line.str());
    }
    return plots;
}
