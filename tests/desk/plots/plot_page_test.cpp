// The plot page as shapes after evalPlots: order, titles, places, colours, points left out, printed lines,
// redraws.
#include "desk/plots/plot_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "desk/plots/plot_eval.h"
#include "support/scored_primer.h"

namespace {

const plotLayout LAYOUT{{40, 30, 360, 300}, {470, 30, 360, 300}, {420, 30, 20, 300}, 360, 15};
// What the axis titles say is summed.
const std::string VALUES = "hits per base";

// svec counts from the 3' end: X entry "3'1" reads the first value, "3'2" the second, "3'3" the third.
void addPrimer(std::vector<Primer_data>& side, const std::string& name, int pos, const std::string& seq,
               const std::string& values) {
    (*addScoredPrimer(side, name, pos, seq).scores)("A") = values;
}

// Left: L0 (5, 50), L1 (25, 10), a second L0 that is not plotted, L2 (2, 80). Right: R0 (10, 100).
primerSet sampleSet() {
    primerSet set;
    addPrimer(set.left, "L0", 10, "ACGTA", "5,50,0,0,0");
    addPrimer(set.left, "L1", 20, "CCGTA", "25,10,0,0,0");
    addPrimer(set.left, "L0", 30, "ACGTA", "5,50,0,0,0");
    addPrimer(set.left, "L2", 40, "GGGTA", "2,80,0,0,0");
    addPrimer(set.right, "R0", 100, "TTTTA", "10,100,0,0,0");
    return set;
}

std::string colourText(int red, int green, int blue) {
    char text[32];
    std::snprintf(text, sizeof text, "#%04x%04x%04x", red, green, blue);
    return text;
}

std::string colourText(const canvasColor& c) {
    return colourText(c.red, c.green, c.blue);
}

// The primer's colour as the canvas takes it: each 8-bit component times 256.
std::string colourText(const plot_datagroup& group) {
    return colourText(group.color.red * 256, group.color.green * 256, group.color.blue * 256);
}

struct shapeText {
    std::string operator()(const lineShape& s) const {
        return "line " + colourText(s.color) + " " + std::to_string(s.x1) + "," + std::to_string(s.y1) + " " +
               std::to_string(s.x2) + "," + std::to_string(s.y2);
    }
    std::string operator()(const filledRectShape& s) const {
        return "box " + colourText(s.color) + " " + std::to_string(s.x) + "," + std::to_string(s.y) + " " +
               std::to_string(s.width) + "x" + std::to_string(s.height);
    }
    std::string operator()(const textShape& s) const {
        return "text " + colourText(s.color) + " " + std::to_string(s.x) + "," + std::to_string(s.baseline) +
               " " + s.text;
    }
    std::string operator()(const pixmapCopyShape& s) const {
        return "image " + std::to_string(s.sourceX) + "," + std::to_string(s.sourceY) + " to " +
               std::to_string(s.targetX) + "," + std::to_string(s.targetY) + " " + std::to_string(s.width) +
               "x" + std::to_string(s.height);
    }
};

std::vector<std::string> describe(const std::vector<plotShape>& shapes) {
    std::vector<std::string> lines;
    for (const plotShape& shape : shapes)
        lines.push_back(std::visit(shapeText{}, shape));
    return lines;
}

const std::string TICK = "#400040004000";

// The shapes apart from the plots' scales (tick marks and values, dark grey), which go to scale.
std::vector<std::string> withoutScale(const std::vector<std::string>& shapes,
                                      std::vector<std::string>& scale) {
    std::vector<std::string> rest;
    scale.clear();
    for (const std::string& shape : shapes)
        (shape.find(" " + TICK + " ") == std::string::npos ? rest : scale).push_back(shape);
    return rest;
}

std::vector<std::string> frameLines(const std::string& colour, int x, int y, int right, int bottom) {
    auto at = [](int a, int b) { return std::to_string(a) + "," + std::to_string(b); };
    return {"line " + colour + " " + at(x, y) + " " + at(right, y),
            "line " + colour + " " + at(x, y) + " " + at(x, bottom),
            "line " + colour + " " + at(x, bottom) + " " + at(right, bottom),
            "line " + colour + " " + at(right, y) + " " + at(right, bottom)};
}

// Each drawn point's box centre, by the name in front of its label's ":".
std::map<std::string, std::pair<int, int>> pointCentres(const std::vector<plotShape>& shapes) {
    std::map<std::string, std::pair<int, int>> centres;
    for (std::size_t i = 1; i < shapes.size(); ++i) {
        const auto* label = std::get_if<textShape>(&shapes[i]);
        const auto* box = std::get_if<filledRectShape>(&shapes[i - 1]);
        if (label && box)
            centres[label->text.substr(0, label->text.find(':'))] = {box->x + box->width / 2,
                                                                     box->y + box->height / 2};
    }
    return centres;
}

TEST(PlotDrawPage, DrawsBackgroundPlotsSeparatorAndPrintedLinesInOrder) {
    primerSet set = sampleSet();
    lastPlots = evalPlots(set, "3'1|0-20", "3'2|0-100", "A");
    ASSERT_EQ(pdglp.size(), 3u);
    ASSERT_EQ(pdgrp.size(), 1u);
    fastaLoader window;
    window.offset = 1000;
    DrawingContext context;
    std::ostringstream messages;
    context.messages = &messages;
    ASSERT_TRUE(drawPlotPage(context, set, lastPlots, VALUES, LAYOUT, 1000, 990, true, &window));

    const std::string frame = "#0000ff01ff01";
    const std::string l0 = colourText(pdglp[0]), l1 = colourText(pdglp[1]), l2 = colourText(pdglp[2]);
    const std::string r0 = colourText(pdgrp[0]);
    const std::string black = "#000000000000";
    std::vector<std::string> expected{"box #ff01ff01ff01 0,0 1000x990"};
    for (const std::string& line : frameLines(frame, 40, 30, 400, 330))
        expected.push_back(line);
    // The title in bold centred two lines over the frame, the Y axis's title just over its left edge, the X
    // axis's centred inside along its bottom edge.
    const std::string yTitle = "Y: sum of hits per base, 3' base 2",
                      xTitle = "X: sum of hits per base, 3' base 1";
    expected.insert(expected.end(),
                    {"text " + black + " 184,12 left primers", "text " + black + " 185,12 left primers",
                     "text " + black + " 40,25 " + yTitle, "text " + black + " 118,325 " + xTitle});
    // L0 at (130, 180); L1's x of 25 lies beyond the fixed 0-20, so it is left out; L2 at (76, 270).
    expected.insert(expected.end(), {"box " + l0 + " 128,178 5x5", "text " + l0 + " 133,180 L0:5.00,50.00",
                                     "box " + l2 + " 74,268 5x5", "text " + l2 + " 79,270 L2:2.00,80.00"});
    for (const std::string& line : frameLines(frame, 470, 30, 830, 330))
        expected.push_back(line);
    expected.insert(expected.end(),
                    {"text " + black + " 611,12 right primers", "text " + black + " 612,12 right primers",
                     "text " + black + " 470,25 " + yTitle, "text " + black + " 548,325 " + xTitle});
    // R0's Y value is the Y maximum: on the bottom edge, its label two lines up to stay inside the frame and
    // off the X axis's title.
    expected.insert(expected.end(),
                    {"box " + r0 + " 648,328 5x5", "text " + r0 + " 653,304 R0:10.00,100.00",
                     "image 0,0 to 420,30 20x300",
                     // Both columns start at the same baseline, 15 apart; L1 still has its line.
                     "text " + l0 + " 40,360 L0 1010,5 ACGTA", "text " + l1 + " 40,375 L1 1020,5 CCGTA",
                     "text " + l2 + " 40,390 L2 1040,5 GGGTA", "text " + r0 + " 470,360 R0 1100,5 TTTTA"});
    // Each plot's scale after its frame: X 0 to 20 in fives, Y 0 to 100 in twenties, a mark and a value each.
    std::vector<std::string> scale;
    const std::vector<std::string> drawn = withoutScale(describe(context.shapes), scale);
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(scale.size(), 2u * 2 * (5 + 6));
    EXPECT_NE(std::find(scale.begin(), scale.end(), "line " + TICK + " 130,331 130,334"), scale.end());
    EXPECT_NE(std::find(scale.begin(), scale.end(), "text " + TICK + " 734,347 15"), scale.end());
    EXPECT_EQ(messages.str(), "point ignored: 25,10\n");

    // Without the separator image the rest is drawn all the same.
    DrawingContext noImage;
    noImage.messages = &messages;
    ASSERT_TRUE(drawPlotPage(noImage, set, lastPlots, VALUES, LAYOUT, 1000, 990, false, &window));
    expected.erase(std::find(expected.begin(), expected.end(), "image 0,0 to 420,30 20x300"));
    EXPECT_EQ(withoutScale(describe(noImage.shapes), scale), expected);
}

TEST(PlotDrawPage, NothingIsDrawnWithoutRightPrimersEvenWithLeftOnes) {
    primerSet set = sampleSet();
    set.right.clear();
    lastPlots = evalPlots(set, "3'1", "3'2", "A");
    ASSERT_FALSE(pdglp.empty());
    const primerSet beforeAnyRun;
    const primerSet* sets[] = {&set, &beforeAnyRun};
    for (const primerSet* drawn : sets) {
        DrawingContext context;
        EXPECT_FALSE(drawPlotPage(context, *drawn, lastPlots, VALUES, LAYOUT, 1000, 1000, true, nullptr));
        EXPECT_TRUE(context.shapes.empty());
    }
}

TEST(PlotDrawPage, RedrawAfterAChangedXEntryMovesThePointsWithoutANewRun) {
    primerSet set = sampleSet();
    const std::pair<int, int> gone{-1, -1};
    const struct {
        const char* xEntry;
        std::pair<int, int> l0, l1, l2, r0;
    } cases[] = {
        {"3'1|0-20", {130, 180}, gone, {76, 270}, {650, 330}},
        {"3'1|0-40", {85, 180}, {265, 60}, {58, 270}, {560, 330}},
        {"3'1|5-25", {40, 180}, {400, 60}, gone, {560, 330}},
        // Widened by a tenth around each plot's own extremes.
        {"3'1", {84, 180}, {364, 60}, {42, 270}, {641, 330}},
        // Every X value 0: minimum and maximum are both 0, so the points lie on the frame's middle line.
        {"3'3", {220, 180}, {220, 60}, {220, 270}, {650, 330}},
    };
    for (const auto& c : cases) {
        lastPlots = evalPlots(set, c.xEntry, "3'2|0-100", "A");
        DrawingContext context;
        std::ostringstream messages;
        context.messages = &messages;
        ASSERT_TRUE(drawPlotPage(context, set, lastPlots, VALUES, LAYOUT, 1000, 1000, true, nullptr));
        std::map<std::string, std::pair<int, int>> centres = pointCentres(context.shapes);
        std::map<std::string, std::pair<int, int>> expected;
        for (const auto& [name, place] : {std::pair{"L0", c.l0}, {"L1", c.l1}, {"L2", c.l2}, {"R0", c.r0}})
            if (place != gone)
                expected[name] = place;
        EXPECT_EQ(centres, expected) << c.xEntry;
        EXPECT_EQ(messages.str().empty(), expected.size() == 4) << c.xEntry << ": " << messages.str();
    }
}

} // namespace
