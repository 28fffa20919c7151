// The whole "Primer 5'/3' Plots" page as shapes, from what evalPlots returned: both plots, the separator and
// the printed primer lines.
#include "desk/plots/plot_page.h"

#include <optional>
#include <vector>

#include "core/text/int_conversion.h"
#include "desk/plots/plot_titles.h"

namespace {

constexpr canvasColor BACKGROUND_COLOR{0xFF01, 0xFF01, 0xFF01};
constexpr canvasColor FRAME_COLOR{0, 0xFF01, 0xFF01};
// Dark grey: the scale reads on the near-white background and is told apart from the cyan frame.
constexpr canvasColor TICK_COLOR{0x4000, 0x4000, 0x4000};
// Black: the titles read first, and apart from the scale.
constexpr canvasColor TITLE_COLOR{0, 0, 0};
constexpr int POINT_BOX = 5;

void drawPlot(DrawingContext& context, const plotRect& frame, const plotSide& plot,
              const plotTitles& titles) {
    context.color = FRAME_COLOR;
    draw_grid(context, frame);
    context.color = TICK_COLOR;
    draw_ticks(context, frame, plot.axes);
    context.color = TITLE_COLOR;
    draw_titles(context, frame, titles);
    // Every point's box first, so that no label covers a point drawn after it.
    for (const plot_datagroup& group : plot.groups)
        if (std::optional<pixelBox> box =
                pointBox(frame, plot.axes, group.point.x, group.point.y, POINT_BOX, POINT_BOX))
            context.labels.reserve(*box);
    for (const plot_datagroup& group : plot.groups) {
        loadColor(context, group.color);
        draw_box_text(context, frame, plot.axes, group.point.label, group.point.x, group.point.y, POINT_BOX,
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

bool drawPlotPage(DrawingContext& context, const primerSet& set, const plotModel& plots,
                  const std::string& valueName, const plotLayout& layout, int canvasWidth, int canvasHeight,
                  bool separatorLoaded, fastaLoader* loader) {
    if (set.right.empty())
        return false;
    context.color = BACKGROUND_COLOR;
    context.shapes.push_back(filledRectShape{context.color, 0, 0, canvasWidth, canvasHeight});
    const std::string xTitle = axisTitle("X", valueName, plots.directions.xRanges);
    const std::string yTitle = axisTitle("Y", valueName, plots.directions.yRanges);
    drawPlot(context, layout.forward, plots.left, {LEFT_PLOT_TITLE, xTitle, yTitle});
    drawPlot(context, layout.backward, plots.right, {RIGHT_PLOT_TITLE, xTitle, yTitle});
    if (separatorLoaded) {
        const plotRect& separator = layout.separator;
        context.shapes.push_back(
            pixmapCopyShape{0, 0, separator.x, separator.y, separator.width, separator.height});
    }
    printColumn(context, layout.forward.x, layout, plots.left.groups, loader);
    printColumn(context, layout.backward.x, layout, plots.right.groups, loader);
    return true;
}
