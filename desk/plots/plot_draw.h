// Drawing one primer plot as shapes: the data-to-pixel transform, the frame, and a point with its label.
#pragma once

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "desk/plots/plot_data.h"
#include "desk/plots/plot_layout.h"
#include "desk/plots/plot_shapes.h"

// The drawing state of one expose. The canvas code keeps the GDK side (window, graphics context, font,
// colour allocation) and replays shapes in order.
struct DrawingContext {
    // The current colour; every shape drawn takes it.
    canvasColor color;
    // What has been drawn, in drawing order.
    std::vector<plotShape> shapes;
    // Where points outside their plot are reported.
    std::ostream* messages = &std::cerr;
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

// A point of the plot in the context colour: a box of boxWidth by boxHeight pixels centred on its place
// (left edge at its x minus boxWidth / 2, by integer division) and its text from the box's right half on,
// with the baseline at the point's y. A point outside axes (or not a number) is not drawn: "point
// ignored: x,y" goes to the context's messages instead.
void draw_box_text(DrawingContext& context, const plotRect& frame, const plotAxes& axes,
                   const std::string& text, double x, double y, int boxWidth, int boxHeight);
