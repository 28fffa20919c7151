// One plot as shapes: transform, frame, point box and label, points outside, colours, layout settings.
#include "desk/plots/plot_draw.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>

namespace {

const plotRect FRAME{40, 30, 360, 300};

TEST(PlotDraw, TransformPutsMinimaTopLeftMaximaBottomRightAndEqualBoundsInTheMiddle) {
    const struct {
        double x, y, x0, y0, dx, dy;
        double pixelX, pixelY;
    } cases[] = {
        {0, 0, 0, 0, 10, 100, 40, 30},
        {10, 100, 0, 0, 10, 100, 400, 330},
        {2.5, 50, 0, 0, 10, 100, 130, 180},
        {-4, 7, -5, 5, 2, 4, 220, 180},
        // An axis whose minimum equals its maximum: its values go to the frame's middle line.
        {3, 50, 3, 0, 0, 100, 220, 180},
        {2.5, 0, 0, 0, 10, 0, 130, 180},
        // Extents where (x - x0) * (pw / dx) rounds below the far edge, and truncation would lose a pixel.
        {39, 281, 0, 0, 39, 281, 400, 330},
    };
    for (const auto& c : cases) {
        double pixelX = -1;
        double pixelY = -1;
        transform_0_z(pixelX, pixelY, c.x, c.y, c.x0, c.y0, c.dx, c.dy, 40, 30, 360, 300);
        EXPECT_EQ(pixelX, c.pixelX) << c.x << "," << c.y;
        EXPECT_EQ(pixelY, c.pixelY) << c.x << "," << c.y;
    }
}

TEST(PlotDraw, FrameIsTheRectangleInTheContextColour) {
    DrawingContext context;
    context.color = {0, 0xFF01, 0xFF01};
    draw_grid(context, FRAME);
    const int lines[4][4] = {{40, 30, 400, 30}, {40, 30, 40, 330}, {40, 330, 400, 330}, {400, 30, 400, 330}};
    ASSERT_EQ(context.shapes.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const auto* line = std::get_if<lineShape>(&context.shapes[i]);
        ASSERT_NE(line, nullptr) << i;
        EXPECT_EQ((std::vector<int>{line->x1, line->y1, line->x2, line->y2}),
                  (std::vector<int>(lines[i], lines[i] + 4)))
            << "edge " << i;
        EXPECT_TRUE(line->color == context.color);
    }
    // Settings near the end of the int range clamp instead of overflowing.
    DrawingContext far;
    draw_grid(far, {INT_MAX - 10, 0, 100, 100});
    EXPECT_EQ(std::get<lineShape>(far.shapes[0]).x2, INT_MAX);
}

TEST(PlotDraw, PointIsABoxCentredOnItsPlaceWithTheLabelBeside) {
    const plotAxes axes{0, 10, 0, 100};
    const struct {
        double x, y;
        int boxWidth, boxHeight;
        int boxX, boxY, textX, baseline;
    } cases[] = {
        // Place (130, 180); a 5-pixel box spans 128 to 132.
        {2.5, 50, 5, 5, 128, 178, 132, 180},
        {2.5, 50, 4, 6, 128, 177, 132, 180},
        // On the bounds: the frame's corners.
        {0, 0, 5, 5, 38, 28, 42, 30},
        {10, 100, 5, 5, 398, 328, 402, 330},
        // Pixels are truncated toward zero: 0.1 of 360 past 40 is 76, 0.333 of 300 past 30 is 129.9.
        {1, 33.3, 5, 5, 74, 127, 78, 129},
    };
    for (const auto& c : cases) {
        DrawingContext context;
        context.color = {0x1200, 0x3400, 0x5600};
        std::ostringstream messages;
        context.messages = &messages;
        draw_box_text(context, FRAME, axes, "L0:2.50,50.00", c.x, c.y, c.boxWidth, c.boxHeight);
        ASSERT_EQ(context.shapes.size(), 2u) << c.x << "," << c.y;
        const auto& box = std::get<filledRectShape>(context.shapes[0]);
        const auto& text = std::get<textShape>(context.shapes[1]);
        EXPECT_EQ((std::vector<int>{box.x, box.y, box.width, box.height}),
                  (std::vector<int>{c.boxX, c.boxY, c.boxWidth, c.boxHeight}))
            << c.x << "," << c.y;
        EXPECT_EQ(text.x, c.textX) << c.x << "," << c.y;
        EXPECT_EQ(text.baseline, c.baseline) << c.x << "," << c.y;
        EXPECT_EQ(text.text, "L0:2.50,50.00");
        EXPECT_TRUE(box.color == context.color && text.color == context.color);
        EXPECT_EQ(messages.str(), "");
    }
}

TEST(PlotDraw, PointOutsideItsAxesIsReportedAndNotDrawn) {
    const plotAxes axes{0, 10, -5, 5};
    const struct {
        double x, y;
        const char* message;
    } cases[] = {
        {-0.5, 0, "point ignored: -0.5,0\n"}, {10.25, 0, "point ignored: 10.25,0\n"},
        {3, -6, "point ignored: 3,-6\n"},     {3, 5.0001, "point ignored: 3,5.0001\n"},
        {NAN, 0, "point ignored: nan,0\n"},
    };
    for (const auto& c : cases) {
        DrawingContext context;
        std::ostringstream messages;
        context.messages = &messages;
        draw_box_text(context, FRAME, axes, "L0", c.x, c.y, 5, 5);
        EXPECT_TRUE(context.shapes.empty()) << c.message;
        EXPECT_EQ(messages.str(), c.message);
    }
}

TEST(PlotDraw, PrimerColourIsShiftedToSixteenBits) {
    const struct {
        rgbColor color;
        canvasColor expected;
    } cases[] = {
        {{239, 0, 1}, {0xEF00, 0, 0x100}},
        {{12, 128, 200}, {0x0C00, 0x8000, 0xC800}},
        // Never produced by the plots, but kept in range rather than wrapped.
        {{-3, 256, 255}, {0, 0xFF00, 0xFF00}},
    };
    for (const auto& c : cases) {
        DrawingContext context;
        loadColor(context, c.color);
        EXPECT_EQ((std::vector<int>{context.color.red, context.color.green, context.color.blue}),
                  (std::vector<int>{c.expected.red, c.expected.green, c.expected.blue}))
            << c.color.red << " " << c.color.green << " " << c.color.blue;
    }
}

TEST(PlotDraw, LayoutReadsEachPlotSettingTruncatedTowardZero) {
    advMap<std::string, std::string> settings("");
    settings("GUI_PRIMER PLOT_FORWARD PRIMER_X") = "40.9";
    settings("GUI_PRIMER PLOT_FORWARD PRIMER_Y") = "31";
    settings("GUI_PRIMER PLOT_FORWARD PRIMER_WIDTH") = "360";
    settings("GUI_PRIMER PLOT_FORWARD PRIMER_HEIGHT") = "301";
    settings("GUI_PRIMER PLOT_BACKWARD PRIMER_X") = "-7.9";
    settings("GUI_PRIMER PLOT_BACKWARD PRIMER_Y") = "32";
    settings("GUI_PRIMER PLOT_BACKWARD PRIMER_WIDTH") = "wide";
    settings("GUI_PRIMER PLOT_BACKWARD PRIMER_HEIGHT") = "302";
    settings("GUI_PRIMER PLOT_SEPERATOR_X") = "420";
    settings("GUI_PRIMER PLOT_SEPERATOR_Y") = "33";
    settings("GUI_PRIMER PLOT_SEPERATOR_WIDTH") = "1e12";
    // GUI_PRIMER PLOT_SEPERATOR_HEIGHT missing.
    settings("GUI_PRIMER PLOT_PRINTOUT_START Y") = "360";
    settings("GUI_PRIMER PLOT_PRINTOUT_Y INC") = "14";
    plotLayout layout = loadPlotLayout(settings);
    auto all = [](const plotRect& r) { return std::vector<int>{r.x, r.y, r.width, r.height}; };
    EXPECT_EQ(all(layout.forward), (std::vector<int>{40, 31, 360, 301}));
    EXPECT_EQ(all(layout.backward), (std::vector<int>{-7, 32, 0, 302}));
    EXPECT_EQ(all(layout.separator), (std::vector<int>{420, 33, INT_MAX, 0}));
    EXPECT_EQ(layout.printoutStartY, 360);
    EXPECT_EQ(layout.printoutYInc, 14);
}

} // namespace
