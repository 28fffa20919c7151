// One plot as shapes: transform, frame, titles, point box and label, points outside, colours, layout
// settings.
#include "desk/plots/plot_draw.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

TEST(PlotDraw, PointIsABoxCentredOnItsPlaceWithTheLabelBesideInsideTheFrame) {
    const plotAxes axes{0, 10, 0, 100};
    const struct {
        double x, y;
        int boxWidth, boxHeight;
        int boxX, boxY, textX, baseline;
    } cases[] = {
        // Place (130, 180); a 5-pixel box spans 128 to 132, the text begins right after it.
        {2.5, 50, 5, 5, 128, 178, 133, 180},
        {2.5, 50, 4, 6, 128, 177, 132, 180},
        // On the bounds, the frame's corners: the text goes where it stays inside the frame, a line
        // (13 pixels) below the top left corner and on the left a line above the bottom right one.
        {0, 0, 5, 5, 38, 28, 43, 43},
        {10, 100, 5, 5, 398, 328, 320, 317},
        // Pixels are truncated toward zero: 0.1 of 360 past 40 is 76, 0.333 of 300 past 30 is 129.9.
        {1, 33.3, 5, 5, 74, 127, 79, 129},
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

TEST(PlotDraw, ALabelThatWouldCoverAnotherMovesBesideOrAboveOrIsLeftOut) {
    const plotAxes axes{0, 10, 0, 100};
    DrawingContext context;
    // Three points 2 pixels apart and a fourth on a line crowded by them: each label takes the next free
    // place (right, left, a line above, ...) and none covers another.
    const double xs[] = {5, 5.05, 5.1};
    for (double x : xs)
        draw_box_text(context, FRAME, axes, "L:" + std::to_string(x), x, 50, 5, 5);
    std::vector<std::pair<int, int>> places;
    std::vector<pixelBox> boxes;
    for (const plotShape& shape : context.shapes)
        if (const auto* text = std::get_if<textShape>(&shape)) {
            places.emplace_back(text->x, text->baseline);
            boxes.push_back({text->x, text->baseline - 11, 6 * static_cast<int>(text->text.size()), 13});
        }
    // Points at x 220, 221 and 223; labels of 10 characters (60 pixels). The second would cover the first
    // label on the right and the first point on the left: it goes a line up; the third then on the left.
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{223, 180}, {224, 167}, {161, 167}}));
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlaps(boxes[i], boxes[j])) << i << " and " << j;

    // A frame too small for any label: the point is drawn, its label left out.
    DrawingContext tiny;
    draw_box_text(tiny, {0, 0, 20, 20}, axes, "L0:5.00,50.00", 5, 50, 5, 5);
    ASSERT_EQ(tiny.shapes.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<filledRectShape>(tiny.shapes[0]));
}

TEST(PlotDraw, TicksMarkRoundValuesOutsideTheBottomAndLeftEdgesWithTheirValues) {
    DrawingContext context;
    context.color = {0x4000, 0x4000, 0x4000};
    draw_ticks(context, FRAME, {0, 40, 0, 100});
    std::vector<std::vector<int>> lines;
    std::vector<std::string> texts;
    std::vector<pixelBox> boxes;
    for (const plotShape& shape : context.shapes) {
        if (const auto* line = std::get_if<lineShape>(&shape)) {
            lines.push_back({line->x1, line->y1, line->x2, line->y2});
            EXPECT_TRUE(line->color == context.color);
        }
        if (const auto* text = std::get_if<textShape>(&shape)) {
            texts.push_back(text->text + "@" + std::to_string(text->x) + "," +
                            std::to_string(text->baseline));
            boxes.push_back({text->x, text->baseline - 11, 6 * static_cast<int>(text->text.size()), 13});
            EXPECT_TRUE(text->color == context.color);
        }
    }
    // X: 0 to 40 in steps of 10 across 360 pixels; Y: 0 to 100 in steps of 20 down 300 pixels.
    EXPECT_EQ(lines, (std::vector<std::vector<int>>{{40, 331, 40, 334},
                                                    {130, 331, 130, 334},
                                                    {220, 331, 220, 334},
                                                    {310, 331, 310, 334},
                                                    {400, 331, 400, 334},
                                                    {36, 30, 39, 30},
                                                    {36, 90, 39, 90},
                                                    {36, 150, 39, 150},
                                                    {36, 210, 39, 210},
                                                    {36, 270, 39, 270},
                                                    {36, 330, 39, 330}}));
    // Values centred under their marks (the baseline 2 pixels past the mark plus the font's height above
    // it) and centred on their marks before them.
    EXPECT_EQ(texts, (std::vector<std::string>{"0@37,347", "10@124,347", "20@214,347", "30@304,347",
                                               "40@394,347", "0@28,35", "20@22,95", "40@22,155", "60@22,215",
                                               "80@22,275", "100@16,335"}));
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlaps(boxes[i], boxes[j])) << texts[i] << " and " << texts[j];

    // Bounds that are no axis (an empty plot's) give no ticks.
    DrawingContext empty;
    draw_ticks(empty, FRAME, {1000000 / 1.1, 0, 1000000 / 1.1, 0});
    EXPECT_TRUE(empty.shapes.empty());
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

// Each drawn text as "x,baseline text".
std::vector<std::string> texts(const std::vector<plotShape>& shapes) {
    std::vector<std::string> drawn;
    for (const plotShape& shape : shapes)
        if (const auto* text = std::get_if<textShape>(&shape))
            drawn.push_back(std::to_string(text->x) + "," + std::to_string(text->baseline) + " " +
                            text->text);
    return drawn;
}

TEST(PlotDraw, TitlesGoOverTheFrameAndAlongItsBottomCutToItsWidthOrLeftOutWithoutRoom) {
    const plotTitles titles{"left primers", "X: sum of hits per base, 3' bases 1-5",
                            "Y: sum of hits per base, all bases"};
    const struct {
        const char* what;
        plotRect frame;
        std::vector<std::string> drawn;
    } cases[] = {
        {"room for all",
         FRAME,
         {"184,12 left primers", "185,12 left primers", "40,25 Y: sum of hits per base, all bases",
          "109,325 X: sum of hits per base, 3' bases 1-5"}},
        // 120 pixels: 20 characters over the frame, 18 inside it (less the gaps at both ends).
        {"a narrow frame",
         {40, 30, 120, 300},
         {"64,12 left primers", "65,12 left primers", "40,25 Y: sum of hits pe...",
          "46,325 X: sum of hits ..."}},
        // The frame's top at 20: the title's line would start above the canvas.
        {"a frame near the top",
         {40, 20, 360, 300},
         {"40,15 Y: sum of hits per base, all bases", "109,315 X: sum of hits per base, 3' bases 1-5"}},
        {"a frame too narrow for \"...\"", {40, 30, 8, 300}, {}},
    };
    for (const auto& c : cases) {
        DrawingContext context;
        draw_titles(context, c.frame, titles);
        EXPECT_EQ(texts(context.shapes), c.drawn) << c.what;
    }
    // A point's label later stays off the X axis's title.
    DrawingContext context;
    draw_titles(context, FRAME, titles);
    draw_box_text(context, FRAME, {0, 10, 0, 10}, "L0", 5, 10, 5, 5);
    EXPECT_EQ(texts(context.shapes).back(), "223,304 L0");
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
