// Drawing one primer plot as shapes: the data-to-pixel transform, the frame, and a point with its label.
#pragma once

#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "desk/plots/label_place.h"
#include "desk/plots/plot_data.h"
#include "desk/plots/plot_layout.h"
#include "desk/plots/plot_shapes.h"

// How large a text comes out in the plot font. The canvas code measures with the font it loaded; unset, the
// shipped "fixed" font's: 6 pixels a character, 11 above the baseline and 2 below.
struct textMetrics {
    std::function<int(const std::string&)> width = [](const std::string& text) {
        return 6 * static_cast<int>(text.size());
    };
    int ascent = 11;
    int descent = 2;
};

// The drawing state of one expose. The canvas code keeps the GDK side (window, graphics context, font,
// colour allocation) and replays shapes in order.
struct DrawingContext {
    // The current colour; every shape drawn takes it.
    canvasColor color;
    // What has been drawn, in drawing order.
    std::vector<plotShape> shapes;
    // Where points outside their plot are reported.
    std::ostream* messages = &std::cerr;
    textMetrics metrics;
    // What the texts drawn so far, and the points' boxes, cover.
    labelPlacer labels;
};

// The data range of one plot; the minima lie at the frame's left and top edges, the maxima at its right
// and bottom edges (larger Y values are drawn lower).
struct plotAxes {
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
};

// Maps the data point (x, y) onto pixels: x0 goes to px, x0 + dx to px + pw, and likewise y0, dy onto py,
// ph. An axis whose extent is 0 puts every value on the middle of its pixel extent.
void transform_0_z(double& pixelX, double& pixelY, double x, double y, double x0, double y0, double dx,
                   double dy, double px, double py, double pw, double ph);

// The context colour becomes the primer's colour, each component shifted left by 8 bits (0..239 becomes
// 0..0xEF00); components outside 0..255 are clamped first.
void loadColor(DrawingContext& context, rgbColor color);

// The frame in the context colour: four lines, top, left, bottom and right edge.
void draw_grid(DrawingContext& context, const plotRect& frame);

// Tick marks in the context colour, 4 pixels long just outside the frame at round values of each axis (X
// along the bottom edge, Y along the left edge), each with its value: below the mark on X, before it on Y. A
// value that would cover another text is moved beside its mark or left out.
void draw_ticks(DrawingContext& context, const plotRect& frame, const plotAxes& axes);

// The words of one plot.
struct plotTitles {
    std::string title;
    std::string xTitle;
    std::string yTitle;
};

// The words of a plot in the context colour: the title in bold (struck twice, a pixel apart) centred two
// lines above the frame, the Y axis's title on the line just above the frame from its left edge, and the X
// axis's title centred inside the frame along its bottom edge, where the widened axes put no point. Each is
// cut short with "..." to fit the frame's width; one that would leave the canvas (a frame too near its top)
// or cover a text drawn before is left out. No point's label covers them later.
void draw_titles(DrawingContext& context, const plotRect& frame, const plotTitles& titles);

// Where a point's box of boxWidth by boxHeight pixels goes (centred on its place: left edge at its x minus
// boxWidth / 2, by integer division); none when the point lies outside axes or is not a number.
std::optional<pixelBox> pointBox(const plotRect& frame, const plotAxes& axes, double x, double y,
                                 int boxWidth, int boxHeight);

// A point of the plot in the context colour: its box (pointBox) and its text. The text goes inside the frame
// where it covers no other text and no point's box reserved before: beside the box on the right (from the
// box's right half on, baseline at the point's y), else on the left, else a line or two above or below;
// with no such place it is left out. A point outside axes (or not a number) is not drawn: "point ignored:
// x,y" goes to the context's messages instead.
void draw_box_text(DrawingContext& context, const plotRect& frame, const plotAxes& axes,
                   const std::string& text, double x, double y, int boxWidth, int boxHeight);
