// The result list as a user reads it, under Xvfb with real clicks: hit bars coloured on a log scale with a
// legend above the list, on phage lambda and at a chromosome 20 repeat; a double click or Enter on a row
// opens the window of its pair's products or its primer's binding sites; the run writes the products file.
// A KASP design lists its assays after the pairs, and a double click on one lists its combinations' products.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "core/config/setting_keys.h"
#include "support/desk_session.h"
#include "support/desk_user.h"
#include "support/scratch.h"

namespace {

const char* const BULLET_BLUE = "#134550";
const char* const FULL_RED = "#FF0000";
// The summary band's verdict on a pair that is not specific (desk/summary_band_gtk.cpp).
const char* const UNSPECIFIC_RED = "#B3261E";
const char* const RESORT_TEAL = "#2F8191";
const char* const PROGRESS_WINDOW = "--name GtkProgressBar";
const char* const TABLES = "Displaying Result:";
const char* const RULE = "-----------------------\n";

// The rows of the last listing's table of this title.
std::vector<std::string> lastTableRows(const std::string& out, const std::string& title) {
    std::size_t at = out.find(std::string(RULE) + "\n", out.find(title + "\n", out.rfind(TABLES)));
    if (at == std::string::npos)
        return {};
    at += std::string(RULE).size() + 1;
    return linesOf(out.substr(at, out.find(RULE, at) - at));
}

// The shades of red (#XX0000 but black) that the box of a screenshot holds.
std::set<std::string> redShades(const std::string& shot, const ScreenBox& box) {
    const ScreenImage pixels(shot);
    std::set<std::string> shades;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x) {
            const std::string colour = pixels.colourAt(x, y);
            if (colour.size() == 7 && colour.substr(3) == "0000" && colour != "#000000")
                shades.insert(colour);
        }
    return shades;
}

// Where the result list's rows are on the screen: the section rows (found by their bullets) and a row's
// height.
struct ListedRows {
    std::vector<int> sections;
    int rowHeight = 0;
    // The middle of the index-th row (from 0) after the section row.
    int rowY(std::size_t section, int index) const {
        return sections.at(section) + rowHeight * (index + 1) + rowHeight / 2 - 2;
    }
};

ListedRows listedRows(const DeskSession& session, const std::string& shot, int leftPrimers) {
    ListedRows rows;
    rows.sections = rowsHolding(shot, session.display.geometry(session.window), BULLET_BLUE);
    if (rows.sections.size() >= 4)
        rows.rowHeight = (rows.sections[1] - rows.sections[0]) / (leftPrimers + 1);
    return rows;
}

// The text of the legend line, read by selecting it as a user would: it lies between the list's toolbar (with
// the Resort button) and the list.
std::string legendText(const DeskSession& session, const std::string& shot) {
    const ScreenBox resort = colourBox(shot, RESORT_TEAL);
    if (resort.empty())
        return "";
    const ScreenBox frame = session.display.geometry(session.window);
    clickTimes(session.display, frame.x + 60, resort.y + resort.height + 16, 3);
    return selectedText(session.display, 5);
}

// The selectable note above a products window's list, read by selecting it.
std::string windowNote(const DeskSession& session, const std::string& window) {
    const ScreenBox box = session.display.geometry(window);
    clickTimes(session.display, box.x + 40, box.y + 14, 3);
    return selectedText(session.display, 5);
}

class ResultListWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Five pairs and a window as tall as the screen keep the whole list on one screen below the summary
        // band.
        session.work.setSetting("PRIMER_NUM_RETURN", "5", "primer3.conf");
        session.work.setSetting(settingKey::GUI_HEIGHT, "1000");
    }

    // Runs, then the last run's left primers and the list's rows on the screen: four sections, five with a
    // design's assays.
    void runAndFindRows(const std::string& shotName, std::size_t sections = 4) {
        ASSERT_TRUE(session.start()) << session.desk->standardError();
        ASSERT_TRUE(session.run()) << session.desk->standardError();
        // The progress window hides once the run is over; it would cover rows.
        ASSERT_TRUE(waitUntil([&] { return session.display.visibleWindows(PROGRESS_WINDOW).empty(); }, 10));
        left = lastTableRows(session.desk->standardOutput(), "LEFT TABLE");
        ASSERT_FALSE(left.empty()) << session.desk->standardOutput();
        shot = session.screenshot(shotName);
        rows = listedRows(session, shot, static_cast<int>(left.size()));
        ASSERT_EQ(rows.sections.size(), sections) << "section rows in " << shot;
        ASSERT_GT(rows.rowHeight, 8) << shot;
    }

    DeskSession session;
    std::vector<std::string> left;
    std::string shot;
    ListedRows rows;
};

TEST_F(ResultListWindow, OnLambdaTheBarsRunFromBlackToRedWithALegendAndRowsOpenTheirProductsOrSites) {
    runAndFindRows("lambda-hit-bars");
    const ScreenBox frame = session.display.geometry(session.window);
    // A unique primer's own site is found twice by the scoring search, a few bases three or four times:
    // black, 255 x ln(3 / 2) / ln(4 / 2) = 149 of red, and full red.
    EXPECT_EQ(redShades(shot, frame), (std::set<std::string>{"#950000", FULL_RED})) << shot;
    EXPECT_EQ(legendText(session, shot), "bar colour: black = 2 hits (the fewest listed, as at a unique "
                                         "primer's own site) ... red = 4 hits (the most listed), on a log "
                                         "scale");

    // A double click on Primer3's first pair opens its products.
    clickTimes(session.display, frame.x + 120, rows.rowY(2, 0), 2);
    const std::string products = session.waitForWindow("Quorlen: products of L", 20);
    ASSERT_NE(products, "") << session.desk->standardError();
    session.screenshot("lambda-pair-products");
    const std::string note = windowNote(session, products);
    EXPECT_NE(note.find(": 1 product of at most 4000 bases, 1 the designed one"), std::string::npos) << note;
    session.display.requestClose(products);
    EXPECT_TRUE(session.waitForNoWindow("Quorlen: products of", 10));

    // A click selects the first left primer's row; Enter opens its binding sites.
    session.display.click(frame.x + 120, rows.rowY(0, 0));
    session.pressKeys("Return");
    const std::string sites = session.waitForWindow("Quorlen: binding sites of L", 20);
    ASSERT_NE(sites, "") << session.desk->standardError();
    session.screenshot("lambda-primer-sites");
    EXPECT_NE(windowNote(session, sites).find(": 1 binding site"), std::string::npos);
    session.display.requestClose(sites);
    EXPECT_TRUE(session.waitForNoWindow("Quorlen: binding sites of", 10));

    // Enter on the first combination's row opens its products too; a section row opens nothing.
    session.display.click(frame.x + 120, rows.rowY(3, 0));
    session.pressKeys("Return");
    const std::string combination = session.waitForWindow("Quorlen: products of L", 20);
    ASSERT_NE(combination, "") << session.desk->standardError();
    session.display.requestClose(combination);
    ASSERT_TRUE(session.waitForNoWindow("Quorlen: products of", 10));
    clickTimes(session.display, frame.x + 120, rows.sections[1] + rows.rowHeight / 2 - 2, 2);
    EXPECT_EQ(session.waitForWindow("Quorlen: (products|binding sites) of", 3), "");

    // The run wrote every combination's products beside the pairs.
    const std::vector<std::string> lines = linesOf(session.work.readFile("products.tsv"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("snp\trank\tleft_sequence\tright_sequence\trecord\tstart\tend\tsize\tkind", 0),
              0u);
    EXPECT_NE(lines[1].find("\tgi|9626243|ref|NC_001416.1|\t"), std::string::npos) << lines[1];
}

// Chromosome 20 around 40,235,218, inside an Alu repeat, with the first three million bases of the
// chromosome beside it in the database: repeat primers hit hundreds of times, unique ones a few.
TEST_F(ResultListWindow, AtAChromosome20RepeatTheBarsShowManyShadesAndThePairsProductsAreListed) {
    TempWorkdir& work = session.work;
    unpackChromosome20Start(work.file("db/start.fa"), 3000000);
    ASSERT_EQ(work.run("cat db/start.fa " + std::string(QUORLEN_SOURCE_DIR) +
                       "/tests/fixtures/chr20-40235218.fa > db/chr20-part.fa && cp " +
                       std::string(QUORLEN_SOURCE_DIR) + "/tests/fixtures/chr20-40235218.fa db/")
                  .exitStatus,
              0);
    work.setSetting(settingKey::SNP_CONTIG_PATH, "db/chr20-40235218.fa");
    work.setSetting(settingKey::BLAST_CONTIG_FILENAME, "chr20-part.fa");
    work.setSetting(settingKey::SNP_LOC, "2001");
    work.setSetting(settingKey::DESIGN_WIDEN, "NO");
    runAndFindRows("chr20-repeat-hit-bars");
    const ScreenBox frame = session.display.geometry(session.window);
    const std::set<std::string> shades = redShades(shot, frame);
    EXPECT_GE(shades.size(), 4u) << "the log scale tells counts apart in " << shot;
    const std::string legend = legendText(session, shot);
    EXPECT_EQ(legend.rfind("bar colour: black = ", 0), 0u) << legend;
    EXPECT_NE(legend.find("(the most listed), on a log scale"), std::string::npos) << legend;
    // Every pair makes products elsewhere: the summary band's verdict reads in red.
    const ScreenBox verdict = colourBox(shot, UNSPECIFIC_RED);
    EXPECT_TRUE(!verdict.empty() && verdict.inside(frame)) << shot;

    // The list is wider than the window: stepping right in its scroll bar shows the bars' counts and the
    // right primers in full.
    const ScreenBox list = colourBox(shot, "#FFFFFF");
    for (int click = 0; click < 60; ++click)
        session.display.click(list.x + list.width - 30, frame.y + frame.height - 8);
    const std::string scrolled = session.screenshot("chr20-scrolled-right");
    EXPECT_GT(differingPixels(shot, scrolled), 1000) << scrolled;

    clickTimes(session.display, frame.x + 120, rows.rowY(3, 0), 2);
    const std::string products = session.waitForWindow("Quorlen: products of L", 30);
    ASSERT_NE(products, "") << session.desk->standardError();
    session.screenshot("chr20-pair-products");
    EXPECT_NE(windowNote(session, products).find(" product"), std::string::npos);
    EXPECT_NE(session.work.readFile("products.tsv").find("\tchr20_40233218_40237218\t"), std::string::npos);
}

TEST_F(ResultListWindow, AKaspDesignOnLambdaListsItsAssaysAfterThePairsAndAnAssayRowOpensItsProducts) {
    const char base =
        static_cast<char>(std::toupper(static_cast<unsigned char>(session.work.contig().at(19999))));
    const std::string alleles = std::string(1, base) + "/" + transitionOf(base);
    session.work.setSetting(settingKey::ASSAY_TYPE, "KASP");
    session.work.setSetting(settingKey::SNP_ALLELES, alleles);
    runAndFindRows("lambda-kasp-assays", 5);
    const ScreenBox frame = session.display.geometry(session.window);

    // The best assay's row, the first after the last section row.
    clickTimes(session.display, frame.x + 120, rows.rowY(4, 0), 2);
    const std::string products = session.waitForWindow("Quorlen: products of KASP assay 1", 30);
    ASSERT_NE(products, "") << session.desk->standardError();
    session.screenshot("lambda-kasp-assay-products");
    const std::string note = windowNote(session, products);
    EXPECT_EQ(note.rfind("KASP assay 1 (" + alleles + "; allele_1(" + base + ") ", 0), 0u) << note;
    // Each allele primer with the common one makes its designed product on lambda, the tails ordered with
    // them.
    for (const char* combination : {"allele_1 + common: ", "allele_2 + common: "}) {
        const std::size_t at = note.find(combination);
        ASSERT_NE(at, std::string::npos) << note;
        EXPECT_NE(note.find("1 the designed one", at), std::string::npos) << note;
    }
    EXPECT_NE(note.find("GAAGGTGACCAAGTTCATGCT"), std::string::npos) << "allele 1's FAM tail: " << note;
    EXPECT_NE(note.find("GAAGGTCGGAGTCAACGGATT"), std::string::npos) << "allele 2's HEX tail: " << note;
    session.display.requestClose(products);
    EXPECT_TRUE(session.waitForNoWindow("Quorlen: products of", 10));
}

} // namespace
