// The plot page of quorlen-desk after a real run under Xvfb: both frames with their titles, each distinct
// primer's point in the colour of its printed line at its place, the same colours in the next session, the
// separator; Redraw with fixed ranges moves the points and leaves out those outside, without a new run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "core/config/config_io.h"
#include "desk/plots/plot_layout.h"
#include "support/desk_session.h"
#include "support/desk_user.h"

namespace {

const char* const FRAME_CYAN = "#00FFFF";
const char* const BACKGROUND_WHITE = "#FFFFFF";
const char* const SEPARATOR_GREY = "#8C887F";
const char* const SCALE_GREY = "#404040";
const char* const TITLE_BLACK = "#000000";
// The shipped entries: X sums the five values at the 3' end, Y all of them.
const char* const X_RANGES = "3'1-3'5";
const char* const Y_RANGES = "5'1-3'1";

struct axisRange {
    double min = 0.0;
    double max = 0.0;
};

// One plot as the screen shows it: its frame, where its printed lines start, and its distinct primers'
// points.
struct sidePlot {
    ScreenBox frame;
    int linesX = 0;
    std::vector<double> xs, ys;
};

std::string number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Without a fixed range, an axis runs from the smallest value divided by 1.1 to the largest times 1.1.
axisRange widened(const std::vector<double>& values) {
    return {*std::min_element(values.begin(), values.end()) / 1.1,
            *std::max_element(values.begin(), values.end()) * 1.1};
}

int pixel(double value, axisRange axis, int origin, int extent) {
    return static_cast<int>((value - axis.min) / (axis.max - axis.min) * extent + origin);
}

// The colours of a box apart from the background.
std::set<std::string> coloursIn(const ScreenImage& shot, const ScreenBox& box) {
    std::set<std::string> colours;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x)
            if (shot.colourAt(x, y) != BACKGROUND_WHITE)
                colours.insert(shot.colourAt(x, y));
    return colours;
}

ScreenBox inside(const ScreenBox& frame) {
    return {frame.x + 1, frame.y + 1, frame.width - 1, frame.height - 1};
}

// Pixels of the same place on two screenshots that differ.
int differingIn(const ScreenImage& one, const ScreenImage& other, const ScreenBox& box) {
    int differing = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x)
            differing += one.colourAt(x, y) != other.colourAt(x, y);
    return differing;
}

class PlotPage : public ::testing::Test {
protected:
    void SetUp() override {
        // Two pairs: few points, each easy to find.
        session.work.setSetting("PRIMER_NUM_RETURN", "2", "primer3.conf");
        configIO<std::string, std::string> settings("", "");
        settings.loadFile(session.work.file("quorlen.conf"), false);
        layout = loadPlotLayout(settings);
    }

    // Turns to the plot page of the session (another one than the fixture's when given): the settings page's
    // tree takes the keyboard focus, and Ctrl+Page Up turns back a page. The screenshot once the page shows
    // (its Redraw button) and, with plots, once they show.
    std::string showPlotPage(const std::string& name, bool plotted, DeskSession* other = nullptr) {
        DeskSession& on = other ? *other : session;
        if (!on.clickImage(SETTINGS_BUTTON) || !on.clickFirstTreeRow())
            return "";
        on.pressKeys("ctrl+Page_Up");
        std::string shot;
        if (!waitUntil([&] { return !colourBox(shot = on.screenshot(name), REDRAW_BUTTON).empty(); }, 20))
            return "";
        if (plotted)
            waitUntil([&] { return !colourBox(shot = on.screenshot(name), FRAME_CYAN).empty(); }, 20);
        return shot;
    }

    // The primers' points from the run's tables, and the plots' places on the screen from the frames.
    void locatePlots(const std::string& shot) {
        const ScreenBox frames = colourBox(shot, FRAME_CYAN);
        ASSERT_FALSE(frames.empty()) << "no plot frame in " << shot;
        originX = frames.x - layout.forward.x;
        originY = frames.y - layout.forward.y;
        EXPECT_EQ(frames.width, layout.backward.x + layout.backward.width - layout.forward.x + 1) << shot;
        EXPECT_EQ(frames.height, layout.forward.height + 1) << shot;
        const std::string out = session.desk->standardOutput();
        for (auto [side, rect, table] : {std::tuple{&left, layout.forward, "LEFT TABLE"},
                                         std::tuple{&right, layout.backward, "RIGHT TABLE"}}) {
            side->frame = {originX + rect.x, originY + rect.y, rect.width, rect.height};
            side->linesX = originX + rect.x;
            for (const auto& [primer, values] : primerValues(out, table)) {
                ASSERT_GE(values.size(), 5u) << primer;
                double x = 0.0, y = 0.0;
                for (std::size_t i = 0; i < values.size(); ++i)
                    (i < 5 ? x : y) += values[i];
                side->xs.push_back(x);
                side->ys.push_back(x + y);
            }
            ASSERT_FALSE(side->xs.empty()) << table << " in\n" << out;
        }
    }

    // The colour of each printed line of a plot, one line per distinct primer and nothing below them.
    std::vector<std::string> lineColours(const ScreenImage& shot, const sidePlot& side) {
        std::vector<std::string> colours;
        for (std::size_t i = 0; i <= side.xs.size(); ++i) {
            const int baseline = originY + layout.printoutStartY + static_cast<int>(i) * layout.printoutYInc;
            const std::set<std::string> found = coloursIn(shot, {side.linesX, baseline - 10, 250, 12});
            if (i == side.xs.size()) {
                EXPECT_TRUE(found.empty()) << "a printed line too many";
                break;
            }
            EXPECT_EQ(found.size(), 1u) << "printed line " << i;
            colours.push_back(found.empty() ? "" : *found.begin());
        }
        return colours;
    }

    // Every point inside the axes is drawn in the colour of one of the plot's printed lines, each in
    // another; every point outside has its message and no pixel in the frame.
    void expectPoints(const ScreenImage& shot, const sidePlot& side, axisRange x, axisRange y) {
        const std::vector<std::string> lines = lineColours(shot, side);
        std::set<std::string> drawn;
        std::size_t ignored = 0;
        for (std::size_t i = 0; i < side.xs.size(); ++i) {
            if (side.xs[i] < x.min || side.xs[i] > x.max || side.ys[i] < y.min || side.ys[i] > y.max) {
                ++ignored;
                EXPECT_NE(session.desk->standardError().find("point ignored: " + number(side.xs[i]) + "," +
                                                             number(side.ys[i]) + "\n"),
                          std::string::npos);
                continue;
            }
            const int px = pixel(side.xs[i], x, side.frame.x, side.frame.width);
            const int py = pixel(side.ys[i], y, side.frame.y, side.frame.height);
            const std::string colour = shot.colourAt(px, py);
            EXPECT_NE(std::find(lines.begin(), lines.end(), colour), lines.end())
                << "point " << side.xs[i] << "," << side.ys[i] << " at " << px << "," << py << " is "
                << colour;
            // Its whole 5 by 5 box.
            EXPECT_EQ(shot.count({px - 2, py - 2, 5, 5}, colour), 25);
            drawn.insert(colour);
        }
        EXPECT_EQ(drawn.size(), side.xs.size() - ignored) << "points drawn over each other";
        std::size_t missing = 0;
        for (const std::string& colour : lines)
            missing += shot.count(inside(side.frame), colour) == 0;
        EXPECT_EQ(missing, ignored);
    }

    // Types into the X or Y entry (the sixth and seventh text field: after the four run inputs and the draw
    // mode) and presses Redraw; the screenshot once the canvas has been painted anew.
    std::string redraw(int field, const std::string& text, const std::string& name) {
        const std::vector<ScreenBox> fields = textFields(session.look());
        EXPECT_EQ(fields.size(), 7u);
        if (fields.size() != 7u)
            return "";
        typeInto(session.display, fields[field].centreX(), fields[field].centreY(), text);
        const ScreenImage before(session.look());
        EXPECT_TRUE(session.clickImage(REDRAW_BUTTON));
        // The primers keep their colours: the page is painted anew once a point has moved or gone.
        std::string shot;
        EXPECT_TRUE(waitUntil(
            [&] {
                const ScreenImage now(shot = session.screenshot(name));
                return differingIn(before, now, inside(left.frame)) +
                           differingIn(before, now, inside(right.frame)) >
                       0;
            },
            20));
        return shot;
    }

    DeskSession session;
    plotLayout layout;
    int originX = 0, originY = 0;
    sidePlot left, right;
};

TEST_F(PlotPage, ARunDrawsFramesPointsSeparatorAndLinesAndRedrawWithFixedRangesMovesOrLeavesOutPoints) {
    ASSERT_TRUE(session.start()) << session.desk->standardError();
    ASSERT_TRUE(session.run()) << session.desk->standardError();
    const std::string tables = session.desk->standardOutput();
    std::string shot = showPlotPage("plot-page", true);
    ASSERT_NE(shot, "") << "no plot page";
    locatePlots(shot);
    ScreenImage page(shot);

    for (const sidePlot* side : {&left, &right}) {
        const ScreenBox& f = side->frame;
        for (auto [x, y] : {std::pair{f.x, f.y},
                            {f.x + f.width, f.y},
                            {f.x, f.y + f.height},
                            {f.x + f.width, f.y + f.height}})
            EXPECT_EQ(page.colourAt(x, y), FRAME_CYAN) << "frame corner " << x << "," << y << " of " << shot;
    }
    const ScreenBox separator{originX + layout.separator.x, originY + layout.separator.y,
                              layout.separator.width, layout.separator.height};
    EXPECT_GT(page.count(separator, SEPARATOR_GREY), 0) << "no separator in " << shot;
    expectPoints(page, left, widened(left.xs), widened(left.ys));
    expectPoints(page, right, widened(right.xs), widened(right.ys));

    // A fixed X range: the points move to their places on it, each plot keeping its own Y axis.
    shot = redraw(5, std::string(X_RANGES) + "|0-40", "plot-page-fixed-x");
    ASSERT_NE(shot, "");
    ScreenImage fixedX(shot);
    expectPoints(fixedX, left, {0, 40}, widened(left.ys));
    expectPoints(fixedX, right, {0, 40}, widened(right.ys));
    EXPECT_TRUE(session.waitForError("!!!!!!!!!!!!! xsplit > 1\n", 5));

    // A fixed Y range that leaves some primers out: they are reported and not drawn.
    std::vector<double> ys = left.ys;
    ys.insert(ys.end(), right.ys.begin(), right.ys.end());
    const double low = *std::min_element(ys.begin(), ys.end()),
                 high = *std::max_element(ys.begin(), ys.end());
    ASSERT_LT(low, high) << "all primers have the same Y value";
    const double cut = (low + high) / 2;
    shot = redraw(6, std::string(Y_RANGES) + "|0-" + number(cut), "plot-page-points-left-out");
    ASSERT_NE(shot, "");
    ScreenImage fixedY(shot);
    expectPoints(fixedY, left, {0, 40}, {0, cut});
    expectPoints(fixedY, right, {0, 40}, {0, cut});

    EXPECT_EQ(session.desk->standardOutput(), tables) << "Redraw ran the design again";
    session.display.requestClose(session.window);
}

TEST_F(PlotPage, EachPlotHasAScaleOnBothAxesAndAGarbageEntryIsNamedOnThePageWhileThePlotsStay) {
    ASSERT_TRUE(session.start()) << session.desk->standardError();
    ASSERT_TRUE(session.run()) << session.desk->standardError();
    const std::string shot = showPlotPage("plot-page-with-axes", true);
    ASSERT_NE(shot, "") << "no plot page";
    locatePlots(shot);
    const ScreenImage page(shot);
    // Marks and values in dark grey below the bottom edge and before the left edge of each plot.
    for (const sidePlot* side : {&left, &right}) {
        const ScreenBox& f = side->frame;
        EXPECT_GT(page.count({f.x - 2, f.y + f.height + 1, f.width + 4, 20}, SCALE_GREY), 20)
            << "no X scale in " << shot;
        EXPECT_GT(page.count({f.x - 28, f.y - 8, 28, f.height + 16}, SCALE_GREY), 20)
            << "no Y scale in " << shot;
    }

    const ScreenBox redrawButton = colourBox(shot, REDRAW_BUTTON);
    const ScreenBox window = session.display.geometry(session.window);
    const ScreenBox messageLine{window.x, redrawButton.y + redrawButton.height, window.width,
                                originY - redrawButton.y - redrawButton.height};
    const std::vector<ScreenBox> fields = textFields(session.look());
    ASSERT_EQ(fields.size(), 7u);
    typeInto(session.display, fields[5].centreX(), fields[5].centreY(), "garbage");
    ASSERT_TRUE(session.clickImage(REDRAW_BUTTON));
    const std::string message =
        "X axis \"garbage\" cannot be plotted: \"garbage\" is not a base (such as 12, 5'12 "
        "or 3'1); the plots keep their last good entries\n";
    EXPECT_TRUE(session.waitForError(message, 10)) << session.desk->standardError();
    std::string refused;
    EXPECT_TRUE(waitUntil(
        [&] {
            return differingIn(page, ScreenImage(refused = session.screenshot("plot-page-garbage-entry")),
                               messageLine) > 20;
        },
        10))
        << "no message line in " << refused;
    // The plots are the ones drawn before, colours and all.
    const ScreenImage after(refused);
    EXPECT_EQ(differingIn(page, after,
                          {originX, originY, layout.backward.x + layout.backward.width + 20,
                           layout.printoutStartY + 30}),
              0)
        << shot << " and " << refused;

    // A good entry again: the message goes, the plots are drawn anew.
    typeInto(session.display, fields[5].centreX(), fields[5].centreY(), X_RANGES);
    ASSERT_TRUE(session.clickImage(REDRAW_BUTTON));
    EXPECT_TRUE(
        waitUntil([&] { return differingIn(page, ScreenImage(session.look()), messageLine) < 20; }, 10));
    session.display.requestClose(session.window);
}

// A colour as "#RRGGBB" by the WCAG 2 formula: its contrast ratio against white.
double contrastOnWhite(const std::string& colour) {
    double luminance = 0.0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double c = std::stoi(colour.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;
        luminance += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return 1.05 / (luminance + 0.05);
}

// Where the pixels of colour lie within box; empty when none does.
ScreenBox extentOf(const ScreenImage& shot, const ScreenBox& box, const std::string& colour) {
    int left = box.x + box.width, right = box.x - 1, top = box.y + box.height, bottom = box.y - 1;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x)
            if (shot.colourAt(x, y) == colour) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < left ? ScreenBox{} : ScreenBox{left, top, right - left + 1, bottom - top + 1};
}

TEST_F(PlotPage, EachPlotHasTitlesAndAPrimerKeepsItsReadableColourInTheNextSession) {
    // Three pairs: several primers, and so several colours, in each plot, whose lines all show.
    session.work.setSetting("PRIMER_NUM_RETURN", "3", "primer3.conf");
    ASSERT_TRUE(session.start()) << session.desk->standardError();
    ASSERT_TRUE(session.run()) << session.desk->standardError();
    const std::string shot = showPlotPage("plot-page-titles", true);
    ASSERT_NE(shot, "") << "no plot page";
    locatePlots(shot);
    const ScreenImage page(shot);
    std::vector<std::vector<std::string>> colours;
    for (const sidePlot* side : {&left, &right}) {
        const ScreenBox& f = side->frame;
        // Over the frame the title, centred, then the Y axis's title from the frame's left edge; inside along
        // the bottom edge the X axis's title, centred. All in black, which no primer and no scale takes.
        const ScreenBox title = extentOf(page, {f.x, f.y - 30, f.width + 1, 14}, TITLE_BLACK);
        const ScreenBox yTitle = extentOf(page, {f.x - 2, f.y - 16, f.width + 3, 15}, TITLE_BLACK);
        const ScreenBox xTitle = extentOf(page, {f.x + 1, f.y + f.height - 16, f.width - 1, 15}, TITLE_BLACK);
        ASSERT_FALSE(title.empty() || yTitle.empty() || xTitle.empty()) << "a title is missing in " << shot;
        EXPECT_NEAR(title.centreX(), f.centreX(), 3) << shot;
        EXPECT_NEAR(yTitle.x, f.x, 2) << shot;
        EXPECT_GT(yTitle.width, 150) << shot;
        EXPECT_NEAR(xTitle.centreX(), f.centreX(), 3) << shot;
        EXPECT_GT(xTitle.width, 150) << shot;
        EXPECT_GT(side->xs.size(), 1u) << "one primer in a plot tells no colours apart";
        colours.push_back(lineColours(page, *side));
        for (const std::string& colour : colours.back())
            EXPECT_GE(contrastOnWhite(colour), 4.5) << colour << " in " << shot;
        EXPECT_EQ(std::set<std::string>(colours.back().begin(), colours.back().end()).size(),
                  colours.back().size())
            << "two primers of a plot share a colour in " << shot;
    }

    // Another quorlen-desk on the same data designs the same primers and draws them in the same colours.
    DeskSession next;
    next.work.setSetting("PRIMER_NUM_RETURN", "3", "primer3.conf");
    ASSERT_TRUE(next.start()) << next.desk->standardError();
    ASSERT_TRUE(next.run()) << next.desk->standardError();
    for (const char* table : {"LEFT TABLE", "RIGHT TABLE"})
        ASSERT_EQ(primerValues(next.desk->standardOutput(), table),
                  primerValues(session.desk->standardOutput(), table))
            << "another design";
    const std::string again = showPlotPage("plot-page-next-session", true, &next);
    ASSERT_NE(again, "") << "no plot page";
    ASSERT_EQ(colourBox(again, FRAME_CYAN).x, originX + layout.forward.x) << "the plots moved in " << again;
    const ScreenImage nextPage(again);
    EXPECT_EQ(lineColours(nextPage, left), colours[0]) << shot << " and " << again;
    EXPECT_EQ(lineColours(nextPage, right), colours[1]) << shot << " and " << again;
    next.display.requestClose(next.window);
    session.display.requestClose(session.window);
}

TEST_F(PlotPage, BeforeARunThePageIsBlankAndWithoutItsFontTheTextsStillShowInTheDefaultOne) {
    session.work.setSetting("GUI_PRIMER PLOT_FONT", "-no-such-font-");
    ASSERT_TRUE(session.start()) << session.desk->standardError();
    const std::string blank = showPlotPage("plot-page-before-run", false);
    ASSERT_NE(blank, "") << "no plot page";
    const ScreenBox redraw = colourBox(blank, REDRAW_BUTTON),
                    frame = session.display.geometry(session.window);
    // Below the line for refused entries and the canvas's border.
    const ScreenBox canvasArea{frame.x + 10, redraw.y + redraw.height + 50, 800, 300};
    EXPECT_EQ(distinctColours(blank, canvasArea), 1) << "drawn before any run: " << blank;

    ASSERT_TRUE(session.run()) << session.desk->standardError();
    const std::string shot = showPlotPage("plot-page-default-font", true);
    ASSERT_NE(shot, "") << "no plot page";
    locatePlots(shot);
    EXPECT_TRUE(session.waitForError(
        "plot font '-no-such-font-' cannot be loaded; the plots use the default font\n", 5))
        << session.desk->standardError();
    const ScreenImage page(shot);
    for (const sidePlot* side : {&left, &right})
        for (const std::string& colour : lineColours(page, *side))
            EXPECT_NE(colour, "") << "a printed line without text in " << shot;
    session.display.requestClose(session.window);
}

} // namespace
