// Drawing one primer plot as shapes: the data-to-pixel transform, the frame, and a point with its label.
#include "desk/plots/plot_draw.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/text/int_conversion.h"
#include "desk/plots/plot_ticks.h"

namespace {

constexpr int TICK_LENGTH = 4;
// Between a tick's mark and its value.
constexpr int TICK_GAP = 2;
// About this many pixels between ticks, so values of several digits fit between them.
constexpr int X_TICK_SPACING = 60;
constexpr int Y_TICK_SPACING = 40;
// Tick values may go anywhere on the canvas that covers no other text.
constexpr pixelBox WHOLE_CANVAS{0, 0, INT_MAX, INT_MAX};
// Between the frame and the titles over it, and between the X title and the frame's bottom edge.
constexpr int TITLE_GAP = 3;
constexpr const char* CUT_SHORT = "...";

// How far along its extent value lies from origin, 0 at the origin and 1 at the far end. Without an
// extent (all values equal) or without a number (infinite bounds) the value goes to the middle.
double shareOf(double value, double origin, double extent) {
    if (extent == 0.0)
        return 0.5;
    double share = (value - origin) / extent;
    return std::isnan(share) ? 0.5 : share;
}

// Pixel arithmetic on settings, which may hold any int: clamped instead of overflowing.
int offset(int pixel, long long by) {
    return clampToInt(pixel + by);
}

std::uint16_t shifted(int component) {
    return static_cast<std::uint16_t>(std::clamp(component, 0, 255) << 8);
}

// Where a text of the plot font lies when its left end is at x and its baseline at baseline.
pixelBox textBox(const textMetrics& metrics, const std::string& text, int x, int baseline) {
    return {x, offset(baseline, -metrics.ascent), metrics.width(text), metrics.ascent + metrics.descent};
}

void drawText(DrawingContext& context, const std::string& text, const std::vector<pixelBox>& candidates,
              const pixelBox& within) {
    if (std::optional<pixelBox> place = context.labels.place(candidates, within))
        context.shapes.push_back(
            textShape{context.color, place->x, offset(place->y, context.metrics.ascent), text});
}

// A point's text beside its box: right, then left, on the point's line, then one and two lines above and
// below.
std::vector<pixelBox> besidePoint(const textMetrics& metrics, const std::string& text, const pixelBox& box,
                                  int baseline) {
    const int lineHeight = metrics.ascent + metrics.descent;
    const int right = offset(box.x, box.width);
    const int left = offset(box.x, -static_cast<long long>(metrics.width(text)));
    std::vector<pixelBox> candidates;
    for (int lines : {0, -1, 1, -2, 2}) {
        const int shifted = offset(baseline, static_cast<long long>(lines) * lineHeight);
        candidates.push_back(textBox(metrics, text, right, shifted));
        candidates.push_back(textBox(metrics, text, left, shifted));
    }
    return candidates;
}

// The frame's inside, without its lines.
pixelBox insideOf(const plotRect& frame) {
    return {offset(frame.x, 1), offset(frame.y, 1), frame.width - 1, frame.height - 1};
}

// text, or as much of it as fits in width pixels followed by "..."; "" when not even that fits.
std::string fitted(const textMetrics& metrics, const std::string& text, int width) {
    if (metrics.width(text) <= width)
        return text;
    for (std::size_t keep = text.size(); keep-- > 0;) {
        const std::string cut = text.substr(0, keep) + CUT_SHORT;
        if (metrics.width(cut) <= width)
            return cut;
    }
    return "";
}

// Where a text centred over the frame's width lies with its top at top.
pixelBox centredBox(const textMetrics& metrics, const std::string& text, const plotRect& frame, int top) {
    const int width = metrics.width(text);
    return {offset(frame.x, (static_cast<long long>(frame.width) - width) / 2), top, width,
            metrics.ascent + metrics.descent};
}

} // namespace

void transform_0_z(double& pixelX, double& pixelY, double x, double y, double x0, double y0, double dx,
                   double dy, double px, double py, double pw, double ph) {
    pixelX = shareOf(x, x0, dx) * pw + px;
    pixelY = shareOf(y, y0, dy) * ph + py;
}

void loadColor(DrawingContext& context, rgbColor color) {
    context.color = {shifted(color.red), shifted(color.green), shifted(color.blue)};
}

void draw_grid(DrawingContext& context, const plotRect& frame) {
    int right = offset(frame.x, frame.width);
    int bottom = offset(frame.y, frame.height);
    const canvasColor& color = context.color;
    context.shapes.push_back(lineShape{color, frame.x, frame.y, right, frame.y});
    context.shapes.push_back(lineShape{color, frame.x, frame.y, frame.x, bottom});
    context.shapes.push_back(lineShape{color, frame.x, bottom, right, bottom});
    context.shapes.push_back(lineShape{color, right, frame.y, right, bottom});
}

void draw_ticks(DrawingContext& context, const plotRect& frame, const plotAxes& axes) {
    const textMetrics& metrics = context.metrics;
    const int lineHeight = metrics.ascent + metrics.descent;
    const int bottom = offset(frame.y, frame.height);
    for (const axisTick& tick : axisTicks(axes.minX, axes.maxX, std::max(2, frame.width / X_TICK_SPACING))) {
        double pixelX = 0.0, unused = 0.0;
        transform_0_z(pixelX, unused, tick.value, 0, axes.minX, 0, axes.maxX - axes.minX, 1, frame.x, 0,
                      frame.width, 0);
        const int x = truncToInt(pixelX);
        context.shapes.push_back(
            lineShape{context.color, x, offset(bottom, 1), x, offset(bottom, TICK_LENGTH)});
        const int width = metrics.width(tick.text);
        const int top = offset(bottom, TICK_LENGTH + TICK_GAP);
        // Centred under its mark, else ending or starting there.
        drawText(context, tick.text,
                 {{offset(x, -(width / 2)), top, width, lineHeight},
                  {offset(x, -static_cast<long long>(width)), top, width, lineHeight},
                  {x, top, width, lineHeight}},
                 WHOLE_CANVAS);
    }
    for (const axisTick& tick : axisTicks(axes.minY, axes.maxY, std::max(2, frame.height / Y_TICK_SPACING))) {
        double unused = 0.0, pixelY = 0.0;
        transform_0_z(unused, pixelY, 0, tick.value, 0, axes.minY, 1, axes.maxY - axes.minY, 0, frame.y, 0,
                      frame.height);
        const int y = truncToInt(pixelY);
        context.shapes.push_back(
            lineShape{context.color, offset(frame.x, -TICK_LENGTH), y, offset(frame.x, -1), y});
        const int width = metrics.width(tick.text);
        const int left = offset(frame.x, -static_cast<long long>(TICK_LENGTH + TICK_GAP + width));
        // Centred on its mark, else just below or above it.
        drawText(context, tick.text,
                 {{left, offset(y, -(lineHeight / 2)), width, lineHeight},
                  {left, y, width, lineHeight},
                  {left, offset(y, -static_cast<long long>(lineHeight)), width, lineHeight}},
                 WHOLE_CANVAS);
    }
}

void draw_titles(DrawingContext& context, const plotRect& frame, const plotTitles& titles) {
    const textMetrics& metrics = context.metrics;
    const int lineHeight = metrics.ascent + metrics.descent;
    const int yTitleTop = offset(frame.y, -static_cast<long long>(TITLE_GAP + lineHeight));
    const int titleTop = offset(yTitleTop, -static_cast<long long>(lineHeight));
    // One pixel less than the frame: the second stroke of the title lies a pixel to the right.
    const std::string title = fitted(metrics, titles.title, frame.width - 1);
    if (!title.empty()) {
        pixelBox bold = centredBox(metrics, title, frame, titleTop);
        ++bold.width;
        if (std::optional<pixelBox> place = context.labels.place({bold}, WHOLE_CANVAS)) {
            const int baseline = offset(place->y, metrics.ascent);
            context.shapes.push_back(textShape{context.color, place->x, baseline, title});
            context.shapes.push_back(textShape{context.color, offset(place->x, 1), baseline, title});
        }
    }
    const std::string yTitle = fitted(metrics, titles.yTitle, frame.width);
    if (!yTitle.empty())
        drawText(context, yTitle, {textBox(metrics, yTitle, frame.x, offset(yTitleTop, metrics.ascent))},
                 WHOLE_CANVAS);
    const pixelBox inside = insideOf(frame);
    const std::string xTitle = fitted(metrics, titles.xTitle, inside.width - 2 * TITLE_GAP);
    if (!xTitle.empty())
        drawText(context, xTitle,
                 {centredBox(metrics, xTitle, frame,
                             offset(frame.y, static_cast<long long>(frame.height) - TITLE_GAP - lineHeight))},
                 inside);
}

std::optional<pixelBox> pointBox(const plotRect& frame, const plotAxes& axes, double x, double y,
                                 int boxWidth, int boxHeight) {
    const bool inside = x >= axes.minX && x <= axes.maxX && y >= axes.minY && y <= axes.maxY;
    if (!inside)
        return std::nullopt;
    double pixelX = 0.0;
    double pixelY = 0.0;
    transform_0_z(pixelX, pixelY, x, y, axes.minX, axes.minY, axes.maxX - axes.minX, axes.maxY - axes.minY,
                  frame.x, frame.y, frame.width, frame.height);
    return pixelBox{offset(truncToInt(pixelX), -(boxWidth / 2)), offset(truncToInt(pixelY), -(boxHeight / 2)),
                    boxWidth, boxHeight};
}

void draw_box_text(DrawingContext& context, const plotRect& frame, const plotAxes& axes,
                   const std::string& text, double x, double y, int boxWidth, int boxHeight) {
    const std::optional<pixelBox> box = pointBox(frame, axes, x, y, boxWidth, boxHeight);
    if (!box) {
        *context.messages << "point ignored: " << x << "," << y << "\n";
        return;
    }
    context.shapes.push_back(filledRectShape{context.color, box->x, box->y, box->width, box->height});
    context.labels.reserve(*box);
    drawText(context, text, besidePoint(context.metrics, text, *box, offset(box->y, boxHeight / 2)),
             insideOf(frame));
}
