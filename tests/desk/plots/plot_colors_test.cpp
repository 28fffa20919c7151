// The primers' colours: readable on white, one per primer of a plot, and chosen by the primer's sequence.
#include "desk/plots/plot_colors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "desk/plots/plot_eval.h"
#include "support/scored_primer.h"

namespace {

// The relative luminance of a colour of 8-bit components, by the WCAG 2 formula.
double luminance(const rgbColor& color) {
    // Undoes the sRGB gamma of one 8-bit component. Components up to 10 take the straight piece
    // (10 / 255 is about 0.0392), the rest the power curve. 255 gives 1.0, so white's three
    // weights add up to 1.
    auto linear = [](int component) {
        const double c = component / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

// White's luminance is 1, hence the 1.0 + 0.05 on top. The limit of 4.5 used below therefore
// admits only colours with a luminance up to about 0.183 (1.05 / 4.5 - 0.05).
double contrastOnWhite(const rgbColor& color) {
    return (1.0 + 0.05) / (luminance(color) + 0.05);
}

// A tuple brings the ordering that std::set needs and the equality that EXPECT_EQ compares by.
std::tuple<int, int, int> components(const rgbColor& color) {
    return {color.red, color.green, color.blue};
}

TEST(PlotColors, EveryPaletteColourReadsOnWhiteAndNoneRepeats) {
    const std::vector<rgbColor>& palette = primerPalette();
    ASSERT_GE(palette.size(), 8u);
    std::set<std::tuple<int, int, int>> distinct;
    for (const rgbColor& color : palette) {
        EXPECT_GE(contrastOnWhite(color), 4.5) << color.red << "," << color.green << "," << color.blue;
        distinct.insert(components(color));
    }
    // The set drops duplicates, so equal sizes mean that no colour occurs twice.
    EXPECT_EQ(distinct.size(), palette.size());
    // The formula itself: black on white is 21, white on white 1.
    EXPECT_DOUBLE_EQ(contrastOnWhite({0, 0, 0}), 21.0);
    EXPECT_DOUBLE_EQ(contrastOnWhite({255, 255, 255}), 1.0);
}

TEST(PlotColors, ASequenceKeepsItsColourWhateverTheOrderAndThePlotsColoursDifferUntilThePaletteIsUsedUp) {
    const std::vector<std::string> sequences{"ACGTACGTAC", "GGGCCCATAT", "TTTTAAAACC", "CAGTCAGTCA",
                                             "ATATATGCGC", "GCGCGCATAT", "CCCCCGGGGG", "AACCGGTTAA",
                                             "TGCATGCATG", "GATTACAGAT", "CTAGCTAGCT"};
    const std::size_t paletteSize = primerPalette().size();
    // This also guards the next line, whose iterator range must end inside sequences. With 11
    // sequences the palette may hold at most 10 colours; a larger one needs more sequences here.
    ASSERT_GT(sequences.size(), paletteSize) << "too few sequences to use the palette up";
    const std::vector<std::string> first(sequences.begin(), sequences.begin() + paletteSize);
    std::map<std::string, std::tuple<int, int, int>> colourOf;
    const std::vector<rgbColor> colours = primerColors(first);
    for (std::size_t i = 0; i < first.size(); ++i)
        colourOf[first[i]] = components(colours[i]);
    std::set<std::tuple<int, int, int>> used;
    for (const auto& [sequence, colour] : colourOf)
        used.insert(colour);
    EXPECT_EQ(used.size(), paletteSize) << "two primers of one plot share a colour";

    std::vector<std::string> reversed(first.rbegin(), first.rend());
    // The order becomes neither the first one nor its plain reverse: with 8 colours, places 0 to 7
    // hold the old 4, 3, 2, 1, 0, 7, 6, 5.
    std::rotate(reversed.begin(), reversed.begin() + 3, reversed.end());
    const std::vector<rgbColor> again = primerColors(reversed);
    for (std::size_t i = 0; i < reversed.size(); ++i)
        EXPECT_EQ(components(again[i]), colourOf[reversed[i]]) << reversed[i];

    // One primer more than colours: one colour is handed out twice, each still from the palette.
    const std::vector<rgbColor> more = primerColors(sequences);
    std::set<std::tuple<int, int, int>> moreUsed;
    for (const rgbColor& colour : more)
        moreUsed.insert(components(colour));
    // Equal sets mean that the additional sequences brought in no new colour and pushed none out.
    EXPECT_EQ(moreUsed, used);
    EXPECT_TRUE(primerColors({}).empty());
}

TEST(PlotColors, EachRunGivesAPrimerTheColourOfItsSequenceNotOfItsPlaceOrName) {
    primerSet firstRun, secondRun;
    // Only the first element spells out std::pair: the list's type is deduced from it, and the
    // bare braces convert to that type.
    for (const auto& [name, seq] :
         {std::pair{"L0", "ACGTACGTAC"}, {"L1", "GGGCCCATAT"}, {"L2", "TTTTAAAACC"}})
        addScoredPrimer(firstRun.left, name, 0, seq);
    addScoredPrimer(firstRun.right, "R0", 0, "ACGTACGTAC");
    // The next run lists them in another order under other names, with one primer more.
    for (const auto& [name, seq] :
         {std::pair{"L0", "TTTTAAAACC"}, {"L1", "CAGTCAGTCA"}, {"L2", "ACGTACGTAC"}, {"L3", "GGGCCCATAT"}})
        addScoredPrimer(secondRun.left, name, 0, seq);
    addScoredPrimer(secondRun.right, "R0", 0, "ACGTACGTAC");
    std::map<std::string, std::tuple<int, int, int>> firstColours;
    // Each group's primer points into the set passed in, so firstRun must stay alive and unchanged
    // while the groups are read.
    const plotModel first = evalPlots(firstRun, "3'1", "3'1", "A");
    for (const plot_datagroup& group : first.left.groups)
        firstColours[group.primer->seq.toString()] = components(group.color);
    const plotModel second = evalPlots(secondRun, "3'1", "3'1", "A");
    // Counts the matches, since the loop would also pass if no sequence were found again.
    // CAGTCAGTCA has no earlier colour and is skipped, which leaves three of the four groups.
    std::size_t compared = 0;
    for (const plot_datagroup& group : second.left.groups)
        if (auto found = firstColours.find(group.primer->seq.toString()); found != firstColours.end()) {
            EXPECT_EQ(components(group.color), found->second) << found->first;
            ++compared;
        }
    EXPECT_EQ(compared, 3u);
    // The right primer keeps its colour although the left side changed between the runs. at(0)
    // throws on an empty side, which fails the test instead of reading past the end.
    EXPECT_EQ(components(second.right.groups.at(0).color), components(first.right.groups.at(0).color));
}

} // namespace
