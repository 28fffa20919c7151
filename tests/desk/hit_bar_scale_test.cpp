// Hit counts as shades of red: the count itself (NONE) or a log scale from one hit to the most listed (LOG),
// the setting's values, and the legend line that says what the colours mean.
#include "desk/hit_bar_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "desk/hit_bar.h"

namespace {

TEST(HitBarScale, LogRunsFromBlackAtTheFewestHitsToRedAtTheMostListedAndTellsSmallAndLargeCountsApart) {
    const HitBarColours chromosome{HitBarScale::log, 1, 5000, true};
    const struct {
        double value;
        HitBarColours colours;
        int colour;
    } cases[] = {
        // One hit (the own site), none, and what cannot be a count are black.
        {1, chromosome, 0},
        {0, chromosome, 0},
        {-3, chromosome, 0},
        {NAN, chromosome, 0},
        {0.5, chromosome, 0},
        // 255 x ln(v) / ln(5000).
        {2, chromosome, 21},
        {16, chromosome, 83},
        {500, chromosome, 186},
        {4999, chromosome, 255},
        {5000, chromosome, 255},
        {INFINITY, chromosome, 255},
        // On lambda the search finds a unique primer's own site twice and a few bases three times.
        {2, {HitBarScale::log, 2, 3, true}, 0},
        {3, {HitBarScale::log, 2, 3, true}, 255},
        // 255 x ln(v / 2) / ln(5000 / 2).
        {16, {HitBarScale::log, 2, 5000, true}, 68},
        // Nothing hits more than the fewest: every bar black.
        {2, {HitBarScale::log, 2, 2, true}, 0},
        // NONE keeps the count itself as the shade, wrapping below 0 as bytes do.
        {2, {HitBarScale::none, 1, 5000, true}, 2},
        {16, {HitBarScale::none, 1, 5000, true}, 16},
        {500, {HitBarScale::none, 1, 5000, true}, 255},
        {-1, {HitBarScale::none, 1, 5000, true}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hitBarColour(c.value, c.colours), c.colour)
            << c.value << " of at most " << c.colours.largest
            << (c.colours.scale == HitBarScale::log ? " (LOG)" : " (NONE)");
    // 2 and 16, 500 and 5,000 are clearly apart.
    EXPECT_GT(hitBarColour(16, chromosome) - hitBarColour(2, chromosome), 50);
    EXPECT_GT(hitBarColour(5000, chromosome) - hitBarColour(500, chromosome), 50);
}

TEST(HitBarScale, TheColoursTakeTheFewestAndLargestFiniteCountsOfEveryBarAndTheBarsTheirColours) {
    const std::vector<double> unique = {2, 2, 3}, repeat = {2, 40, NAN, INFINITY}, none;
    const HitBarColours colours = hitBarColoursFor(HitBarScale::log, {&unique, &repeat, &none});
    EXPECT_EQ(colours.fewest, 2);
    EXPECT_EQ(colours.largest, 40);
    EXPECT_TRUE(colours.anyValue);
    EXPECT_FALSE(hitBarColoursFor(HitBarScale::log, {&none}).anyValue);
    // A base found nowhere does not move black below one hit.
    const std::vector<double> nowhere = {0, 0, 8};
    EXPECT_EQ(hitBarColoursFor(HitBarScale::log, {&nowhere}).fewest, 1);

    const std::vector<unsigned char> pixels = hitBarPixels(repeat, colours);
    EXPECT_EQ(getPixel(pixels.data(), 0, 0, 40), 0);
    EXPECT_EQ(getPixel(pixels.data(), 19, 9, 40), 255);
    EXPECT_EQ(getPixel(pixels.data(), 25, 5, 40), 0);
}

TEST(HitBarScale, TheSettingNamesLogOrNoneAndAnythingElseIsNamedAndColoursAsNone) {
    std::ostringstream warnings;
    EXPECT_EQ(hitBarScaleSetting("LOG", warnings), HitBarScale::log);
    EXPECT_EQ(hitBarScaleSetting("NONE", warnings), HitBarScale::none);
    // A settings file from before the key colours as it always did.
    EXPECT_EQ(hitBarScaleSetting("", warnings), HitBarScale::none);
    EXPECT_EQ(warnings.str(), "");
    EXPECT_EQ(hitBarScaleSetting("log", warnings), HitBarScale::none);
    EXPECT_EQ(warnings.str(),
              "warning: the setting GUI_HITBAR SCALE is \"log\", neither LOG nor NONE: the hit "
              "bars colour each count as NONE does\n");
}

TEST(HitBarScale, TheLegendSaysWhatBlackAndRedMean) {
    EXPECT_EQ(
        hitBarLegend({HitBarScale::log, 1, 5000, true}),
        "bar colour: black = 1 hit (the fewest listed, as at a unique primer's own site) ... red = 5,000 "
        "hits (the most listed), on a log scale");
    EXPECT_EQ(hitBarLegend({HitBarScale::log, 2, 1234567, true}),
              "bar colour: black = 2 hits (the fewest listed, as at a unique primer's own site) ... red = "
              "1,234,567 hits (the most listed), on a log scale");
    EXPECT_EQ(hitBarLegend({HitBarScale::log, 2, 2, true}),
              "bar colour: black = 2 hits at every base (none listed hits more: no repeated primer)");
    EXPECT_EQ(hitBarLegend({HitBarScale::none, 1, 5000, true}),
              "bar colour: the hit count as a shade of red, black = 0 hits ... full red = 255 hits or more");
    EXPECT_EQ(hitBarLegend({HitBarScale::log, 1, 0, false}), "");
}

} // namespace
