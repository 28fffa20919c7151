// The plot page as plain shapes in canvas pixels, which the canvas code replays with GDK's drawing calls.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

// A 16-bit colour as GDK takes it; the canvas code allocates it and makes it the foreground before drawing
// the shape that carries it.
struct canvasColor {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
};

inline bool operator==(const canvasColor& a, const canvasColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// gdk_draw_line(window, gc, x1, y1, x2, y2).
struct lineShape {
    canvasColor color;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// gdk_draw_rectangle(window, gc, TRUE, x, y, width, height): width by height pixels from (x, y).
struct filledRectShape {
    canvasColor color;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// gdk_draw_string(window, font, gc, x, baseline, text): the text's left end at x, its baseline at baseline.
struct textShape {
    canvasColor color;
    int x = 0;
    int baseline = 0;
    std::string text;
};

// gdk_draw_pixmap(window, gc, separator image, sourceX, sourceY, targetX, targetY, width, height): a
// width by height piece of the separator image. The only image on the page, so it is not named here.
struct pixmapCopyShape {
    int sourceX = 0;
    int sourceY = 0;
    int targetX = 0;
    int targetY = 0;
    int width = 0;
    int height = 0;
};

using plotShape = std::variant<lineShape, filledRectShape, textShape, pixmapCopyShape>;
