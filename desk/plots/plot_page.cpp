// The whole "Primer 5'/3' Plots" page as shapes, from what evalPlots left: both plots, the separator and the
// printed primer lines.
#include "desk/plots/plot_page.h"

#include <cstdlib>
#include <ctime>
#include <vector>

#include "core/text/int_conversion.h"
#include "desk/plots/plot_eval.h"

namespace {

constexpr canvasColor BACKGROUND_COLOR{0xFF01, 0xFF01, 0xFF01};
constexpr canvasColor FRAME_COLOR{0, 0xFF01, 0xFF01};
constexpr int POINT_BOX = 5;

void drawPlot(DrawingContext& context, const plotRect& frame, const plotAxes& axes,
              const std::vector<plot_datagroup>& groups) {
    context.color = FRAME_COLOR;
    draw_grid(context, frame);
    for (const plot_datagroup& group : groups) {
        loadColor(context, group.color);
        draw_box_text(context, frame, axes, group.point.label, group.point.x, group.point.y, POINT_BOX,
                      POINT_BOX);
    }
}

void printColumn(DrawingContext& context, int x, const plotLayout& layout,
                 const std::vector<plot_datagroup>& groups, fastaLoader* loader) {
    long long baseline = layout.printoutStartY;
    for (const plot_datagroup& group : groups) {
        loadColor(context, group.color);
        if (group.primer)
            context.shapes.push_back(
                textShape{context.color, x, clampToInt(baseline), group.primer->getPosSeq(loader)});
        baseline += layout.printoutYInc;
    }
}

} // namespace

bool drawPlotPage(DrawingContext& context, const primerSet& set, const plotLayout& layout, int canvasWidth,
                  int canvasHeight, bool separatorLoaded, fastaLoader* loader) {
    if (set.right.empty())
        return false;
    context.color = BACKGROUND_COLOR;
    context.shapes.push_back(filledRectShape{context.color, 0, 0, canvasWidth, canvasHeight});
    drawPlot(context, layout.forward, {minimalx, maximalx, minimaly, maximaly}, pdglp);
    drawPlot(context, layout.backward, {minimarx, maximarx, minimary, maximary}, pdgrp);
    if (separatorLoaded) {
        const plotRect& separator = layout.separator;
        context.shapes.push_back(
            pixmapCopyShape{0, 0, separator.x, separator.y, separator.width, separator.height});
    }
    printColumn(context, layout.forward.x, layout, pdglp, loader);
    printColumn(context, layout.backward.x, layout, pdgrp, loader);
    return true;
}

void reseedPlotColors() {
    srand48(std::time(nullptr));
}
