// The summary band above the result list as a scientist reads it, under Xvfb on the two screen sizes of a
// laptop and a small desktop: a real run on phage lambda shows its best pair with the verdict in green, the
// amplicon with the primers in capitals and the SNP in brackets, and Copy (Alt+C) puts the primers' names
// and sequences on the clipboard.
#include <gtest/gtest.h>

#include <cctype>

#include "core/config/setting_keys.h"
#include "support/desk_session.h"
#include "support/desk_user.h"

namespace {

// The band's colours (desk/summary_band_gtk.cpp): the verdict of a specific pair, and the amplicon's
// primers.
const char* const SPECIFIC_GREEN = "#1E7B34";
const char* const OLIGO_BLUE = "#0D47A1";
const char* const PROGRESS_WINDOW = "--name GtkProgressBar";
const char* const TABLES = "Displaying Result:";
const char* const RULE = "-----------------------\n";

struct Screen {
    const char* size;
    int width, height;
};

// The cells of the first row of the last listing's BEST-PAIRED TABLE: "score", "pos,len LEFT", "pos,len
// RIGHT" and, as the run ranks by products, its off-target products and how it fares in Primer3's check.
std::vector<std::string> firstBestPair(const std::string& out) {
    const std::size_t table = out.find("BEST-PAIRED TABLE\n", out.rfind(TABLES));
    const std::size_t rows = out.find(std::string(RULE) + "\n", table);
    if (table == std::string::npos || rows == std::string::npos)
        return {};
    const std::size_t start = rows + std::string(RULE).size() + 1;
    const std::string row = out.substr(start, out.find('\n', start) - start);
    std::vector<std::string> cells;
    std::size_t from = 0;
    for (std::size_t tab; (tab = row.find('\t', from)) != std::string::npos; from = tab + 1)
        cells.push_back(row.substr(from, tab - from));
    cells.push_back(row.substr(from));
    return cells;
}

// "19901,20 ACGT..." -> position and sequence.
std::pair<long, std::string> placed(const std::string& cell) {
    const std::size_t comma = cell.find(','), blank = cell.find(' ');
    return {std::stol(cell.substr(0, comma)), cell.substr(blank + 1)};
}

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Runs on lambda on a screen of this size, then reads the band as a user would.
void readBandOn(const Screen& screen) {
    DeskSession session(screen.size);
    // A window as large as the screen, as a maximised one is.
    session.work.setSetting(settingKey::GUI_WIDTH, std::to_string(screen.width));
    session.work.setSetting(settingKey::GUI_HEIGHT, std::to_string(screen.height));
    session.work.setSetting(settingKey::PCR_RANK_BY_PRODUCTS, "YES");
    session.work.setSetting(settingKey::EXPORT_ORDER, "order.tsv");
    ASSERT_TRUE(session.start()) << session.desk->standardError();
    ASSERT_TRUE(session.run()) << session.desk->standardError();
    ASSERT_TRUE(waitUntil([&] { return session.display.visibleWindows(PROGRESS_WINDOW).empty(); }, 10));
    const std::string shot = session.screenshot(std::string("band-") + screen.size);

    // Nothing in the band makes the window larger than the screen.
    const ScreenBox frame = session.display.geometry(session.window);
    EXPECT_LE(frame.x + frame.width, screen.width) << shot;
    EXPECT_LE(frame.y + frame.height, screen.height) << shot;

    // The verdict reads in green, in words.
    const ScreenBox verdict = colourBox(shot, SPECIFIC_GREEN);
    ASSERT_FALSE(verdict.empty()) << shot;
    EXPECT_TRUE(verdict.inside(frame)) << shot;
    clickTimes(session.display, verdict.x + 5, verdict.centreY(), 3);
    EXPECT_EQ(selectedText(session.display, 5), "specific: no off-target product predicted");

    // The band shows the pair the tables rank first, whose primers the order sheet names.
    const std::vector<std::string> best = firstBestPair(session.desk->standardOutput());
    ASSERT_EQ(best.size(), 5u) << session.desk->standardOutput();
    EXPECT_EQ(best[3] + " " + best[4], "0 passes");
    const auto [leftPos, leftSeq] = placed(best[1]);
    const auto [rightPos, rightSeq] = placed(best[2]);
    const std::vector<std::string> order = linesOf(session.work.readFile("order.tsv"));
    ASSERT_EQ(order.size(), 3u) << session.work.readFile("order.tsv");
    const auto nameOf = [](const std::string& line) { return line.substr(0, line.find('\t')); };
    const std::string expected =
        nameOf(order[1]) + "\t" + leftSeq + "\n" + nameOf(order[2]) + "\t" + rightSeq + "\n";
    EXPECT_EQ(nameOf(order[1]).substr(nameOf(order[1]).size() - 10), "_PAIR_left");

    // Copy, by its mnemonic as a keyboard user presses it.
    session.pressKeys("alt+c");
    EXPECT_EQ(clipboardText(session.display, 5), expected);

    // The amplicon, read by selecting it all: the product on the plus strand, the primers in capitals and
    // the SNP (position 20000) in brackets.
    const ScreenBox primers = colourBox(shot, OLIGO_BLUE);
    ASSERT_FALSE(primers.empty()) << shot;
    EXPECT_TRUE(primers.inside(frame)) << shot;
    session.display.click(primers.x + 4, primers.y + 4);
    selectAll(session.display);
    const std::string amplicon = selectedText(session.display, 5);
    const std::string contig = session.work.contig();
    const std::string product = contig.substr(leftPos - 1, rightPos - leftPos + 1);
    std::string bases;
    for (char c : amplicon)
        if (c != '\n' && c != '[' && c != ']')
            bases += c;
    EXPECT_EQ(upper(bases), upper(product)) << amplicon;
    EXPECT_EQ(amplicon.rfind(upper(product.substr(0, leftSeq.size())), 0), 0u) << amplicon;
    const long snpIndex = 20000 - leftPos;
    EXPECT_EQ(bases.substr(snpIndex, 1), upper(contig.substr(19999, 1))) << amplicon;
    EXPECT_NE(amplicon.find("[" + upper(contig.substr(19999, 1)) + "]"), std::string::npos) << amplicon;
    EXPECT_TRUE(std::islower(static_cast<unsigned char>(bases[leftSeq.size() + 1])) ||
                bases.size() <= leftSeq.size() + rightSeq.size())
        << amplicon;
    session.screenshot(std::string("band-") + screen.size + "-selected");
}

TEST(SummaryBandWindow, OnALaptopScreenALambdaRunShowsItsBestPairAndCopyPutsThePrimersOnTheClipboard) {
    readBandOn({"1280x900", 1280, 900});
}

TEST(SummaryBandWindow, OnASmallScreenTheBandStillShowsTheBestPairWhole) {
    readBandOn({"1024x700", 1024, 700});
}

} // namespace
