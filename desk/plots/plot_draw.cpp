// Drawing one primer plot as shapes: the data-to-pixel transform, the frame, and a point with its label.
#include "desk/plots/plot_draw.h"

#include <algorithm>
#include <cmath>

#include "core/text/int_conversion.h"

namespace {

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

void draw_box_text(DrawingContext& context, const plotRect& frame, const plotAxes& axes,
                   const std::string& text, double x, double y, int boxWidth, int boxHeight) {
    bool inside = x >= axes.minX && x <= axes.maxX && y >= axes.minY && y <= axes.maxY;
    if (!inside) {
        *context.messages << "point ignored: " << x << "," << y << "\n";
        return;
    }
    double pixelX = 0.0;
    double pixelY = 0.0;
    transform_0_z(pixelX, pixelY, x, y, axes.minX, axes.minY, axes.maxX - axes.minX, axes.maxY - axes.minY,
                  frame.x, frame.y, frame.width, frame.height);
    int centreX = truncToInt(pixelX);
    int centreY = truncToInt(pixelY);
    context.shapes.push_back(filledRectShape{context.color, offset(centreX, -(boxWidth / 2)),
                                             offset(centreY, -(boxHeight / 2)), boxWidth, boxHeight});
    context.shapes.push_back(textShape{context.color, offset(centreX, boxWidth / 2), centreY, text});
}
