// Evaluates the two primer plots of a run: every distinct primer's point, label and colour, and the axes.
#include "desk/plots/plot_eval.h"

#include <cstddef>
#include <iostream>
#include <set>

#include "core/text/text_utils.h"
#include "desk/mode_table.h"

drawDirections drawdirs;
std::vector<plot_datagroup> pdglp;
std::vector<plot_datagroup> pdgrp;
double minimalx = 0.0, maximalx = 0.0, minimaly = 0.0, maximaly = 0.0;
double minimarx = 0.0, maximarx = 0.0, minimary = 0.0, maximary = 0.0;

namespace {

constexpr double NO_MINIMUM = 1000000.0;
constexpr double WIDENING = 1.1;
// A right label carries at most this many characters of the primer's name.
constexpr std::size_t RIGHT_LABEL_NAME = 5;

struct plotBounds {
    double& minX;
    double& maxX;
    double& minY;
    double& maxY;
};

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
void evalSide(std::vector<Primer_data>& primers, const std::string& modeKey, std::size_t nameLength,
              std::vector<plot_datagroup>& groups, plotBounds bounds) {
    groups.clear();
    std::set<std::string> seen;
    for (Primer_data& primer : primers) {
        std::string text = primer.seq.toString();
        if (seen.count(text))
            continue;
        primer.refreshSeqScore(modeKey);
        plot_datagroup group;
        group.point.x = sumOver(primer, drawdirs.xRanges);
        group.point.y = sumOver(primer, drawdirs.yRanges);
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
        randomizeRGBColor(group.color);
        groups.push_back(group);
        seen.insert(text);
    }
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

void evalPlots(primerSet& set, const std::string& xEntry, const std::string& yEntry,
               const std::string& modeKey) {
    maximalx = maximaly = maximarx = maximary = 0.0;
    minimalx = minimaly = minimarx = minimary = NO_MINIMUM;
    std::vector<std::string> xParts = str_split(xEntry, "|");
    std::vector<std::string> yParts = str_split(yEntry, "|");
    std::cerr << "xSplit:0 = " << firstPart(xParts) << "\n"
              << "ySplit:0 = " << firstPart(yParts) << "\n";
    drawdirs.xRanges = parseRange(firstPart(xParts));
    drawdirs.yRanges = parseRange(firstPart(yParts));
    drawdirs.mode = DEFAULT_MODE_NAME;
    std::cerr << "draw mode:" << modeKey << "\n";
    evalSide(set.left, modeKey, std::string::npos, pdglp, {minimalx, maximalx, minimaly, maximaly});
    evalSide(set.right, modeKey, RIGHT_LABEL_NAME, pdgrp, {minimarx, maximarx, minimary, maximary});
    settleAxis(xParts, "x", minimalx, minimarx, maximalx, maximarx);
    settleAxis(yParts, "y", minimaly, minimary, maximaly, maximary);
    std::cerr << "mmm " << minimalx << "," << minimarx << "\n"
              << "mmm " << minimaly << "," << minimary << "\n"
              << "mmm " << maximalx << "," << maximarx << "\n"
              << "mmm " << maximaly << "," << maximary << "\n";
}
