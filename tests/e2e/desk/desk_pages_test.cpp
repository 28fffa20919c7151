// quorlen-desk under Xvfb, as a user works it: the Log page keeps the last run's messages, a failed run
// keeps the results before it under a line saying why, the Primer3 page refuses what Primer3 would stop at
// and its edits count for the next Run, and the Margin entry and its setting stay in step.
#include <gtest/gtest.h>

#include <regex>

#include "core/config/setting_keys.h"
#include "support/desk_session.h"
#include "support/desk_user.h"

namespace {

const char* const PROGRESS_WINDOW = "GtkProgressBar";
const char* const RUN_FAILED = "Quorlen: run failed";
const char* const EDIT_DIALOG = "Enter Value";
// A hit bar paints a base that BLAST finds twice (at its own site and as the query itself) in red 2 of 255.
const char* const TWO_HITS_RED = "#020000";
// The line above the result list after a failed run.
const char* const NOTE_RED = "#A40000";
// The notebook's pages from the Run page on.
const int LOG_PAGE = 4;

class DeskPages : public ::testing::Test {
protected:
    void SetUp() override {
        // Five pairs keep the whole list on one screen; the hit bars' colour is the count itself.
        session.work.setSetting("PRIMER_NUM_RETURN", "5", "primer3.conf");
        session.work.setSetting(settingKey::HITBAR_SCALE, "NONE");
        ASSERT_TRUE(session.start()) << session.desk->standardError();
    }

    void TearDown() override {
        if (!session.window.empty())
            session.display.requestClose(session.window);
    }

    // A screenshot kept under the build folder once the progress window has gone.
    std::string screenshot(const std::string& name) {
        EXPECT_TRUE(session.waitForNoWindow(PROGRESS_WINDOW, 10));
        return session.screenshot(name);
    }

    // The text fields of the screen now: the four inputs, then on the Run page the two mode selectors.
    std::vector<ScreenBox> fields() { return textFields(session.look()); }

    // From the Run page to the page so many to its right, as the keyboard goes from the Sort entry.
    void showPage(int page) {
        const std::vector<ScreenBox> shown = fields();
        ASSERT_EQ(shown.size(), 6u) << "not on the Run page";
        session.display.click(shown[4].centreX(), shown[4].centreY());
        std::string keys;
        for (int i = 0; i < page; ++i)
            keys += (keys.empty() ? "" : " ") + std::string("ctrl+Page_Down");
        session.pressKeys(keys);
    }

    // The Log page's text, selected whole, with a screenshot of the page.
    std::string logPageText(const std::string& shot) {
        showPage(LOG_PAGE);
        const ScreenBox frame = session.display.geometry(session.window);
        session.display.click(frame.centreX(), frame.y + frame.height * 2 / 3);
        std::string text;
        waitUntil(
            [&] {
                selectAll(session.display);
                text = selectedText(session.display, 2);
                return text.find("Run Completed") != std::string::npos;
            },
            10);
        screenshot(shot);
        return text;
    }

    // The text of the field at box, selected by a triple click as a user reads it off.
    std::string fieldText(const ScreenBox& box) {
        clickTimes(session.display, box.centreX(), box.centreY(), 3);
        return selectedText(session.display, 5);
    }

    int hitBarRows(const std::string& shot) {
        return static_cast<int>(
            rowsHolding(shot, session.display.geometry(session.window), TWO_HITS_RED).size());
    }

    DeskSession session;
};

TEST_F(DeskPages, TheLogPageKeepsTheLastRunsMessagesOnceTheProgressWindowHasGone) {
    ASSERT_TRUE(session.run()) << session.desk->standardError();
    ASSERT_TRUE(session.waitForNoWindow(PROGRESS_WINDOW, 10));
    const std::string log = logPageText("log-page");
    const std::vector<std::string> lines = linesOf(log);
    ASSERT_GE(lines.size(), 5u) << log;
    EXPECT_EQ(lines.front(), "Run Clicked");
    EXPECT_EQ(lines.back(), "Run Completed");
    for (const char* told :
         {"stage 1 of 3: searching where the ", "stage 3 of 3: searching and scoring the primers",
          "blasting and scoring primer 5 of 5"})
        EXPECT_NE(log.find(told), std::string::npos) << told << " in\n" << log;
}

TEST_F(DeskPages, AFailedRunKeepsThePreviousResultsListedUnderALineSayingWhyAndTheNextGoodRunClearsIt) {
    ASSERT_TRUE(session.run()) << session.desk->standardError();
    const std::string listed = screenshot("results-before-failure");
    const int bars = hitBarRows(listed);
    ASSERT_GT(bars, 0) << listed;
    EXPECT_TRUE(colourBox(listed, NOTE_RED).empty()) << "a note after a good run in " << listed;

    const std::vector<ScreenBox> inputs = fields();
    typeInto(session.display, inputs[0].centreX(), inputs[0].centreY(), "nowhere/missing.fa");
    ASSERT_TRUE(session.run()) << session.desk->standardError();
    const std::string dialog = session.waitForWindow(RUN_FAILED, 30);
    ASSERT_NE(dialog, "") << "the failure's dialog is gone";
    session.display.requestClose(dialog);
    ASSERT_TRUE(session.waitForNoWindow(RUN_FAILED, 10));

    const std::string kept = screenshot("results-kept-after-failure");
    EXPECT_EQ(hitBarRows(kept), bars) << "the previous results are not listed in " << kept;
    const ScreenBox note = colourBox(kept, NOTE_RED);
    ASSERT_FALSE(note.empty()) << "no line above the list in " << kept;
    const std::string said = fieldText(note);
    EXPECT_EQ(said, "These results belong to the previous run: this run failed: cannot read the contig "
                    "'nowhere/missing.fa': No such file or directory")
        << kept;
    // The failed run's own messages are on the Log page.
    EXPECT_NE(
        logPageText("log-of-failed-run").find("run failed: cannot read the contig 'nowhere/missing.fa'"),
        std::string::npos);

    // With the contig restored, a run that succeeds (Run shows the Run page again) lists its own results
    // alone.
    typeInto(session.display, inputs[0].centreX(), inputs[0].centreY(), "[rfb]");
    ASSERT_TRUE(session.run()) << session.desk->standardError();
    const std::string after = screenshot("results-after-good-run");
    EXPECT_TRUE(colourBox(after, NOTE_RED).empty()) << after;
    EXPECT_EQ(hitBarRows(after), bars) << after;
}

// The product sizes of Primer3's answer.
std::vector<int> productSizes(const std::string& answer) {
    std::vector<int> sizes;
    const std::regex size("PRIMER_PAIR_\\d+_PRODUCT_SIZE=(\\d+)");
    for (auto match = std::sregex_iterator(answer.begin(), answer.end(), size);
         match != std::sregex_iterator(); ++match)
        sizes.push_back(std::stoi((*match)[1]));
    return sizes;
}

TEST_F(DeskPages, ABadPrimer3ProductRangeIsRefusedAtOkAndAGoodOneCountsForTheNextRunBeforeSave) {
    const std::string before = session.work.readFile("primer3.conf");
    ASSERT_TRUE(session.clickImage(PRIMER3_SETTINGS_BUTTON));
    ASSERT_TRUE(session.clickFirstTreeRow());
    session.pressKeys(keysToSettingRow(session.work.file("primer3.conf"), "PRIMER_PRODUCT_SIZE_RANGE", "|") +
                      " Return");
    const std::string dialog =
        session.waitForWindow(std::string(EDIT_DIALOG) + ": PRIMER_PRODUCT_SIZE_RANGE", 20);
    ASSERT_NE(dialog, "") << session.desk->standardError();
    session.display.pressKeys(dialog, "ctrl+a");
    session.display.typeText(dialog, "300-100");
    session.display.pressKeys(dialog, "alt+o");
    EXPECT_TRUE(
        session.waitForError("product size range '300-100' (PRIMER_PRODUCT_SIZE_RANGE): 300-100 starts "
                             "above its end",
                             10))
        << session.desk->standardError();
    screenshot("primer3-range-refused");
    EXPECT_FALSE(session.display.visibleWindows("--name '" + std::string(EDIT_DIALOG) + "'").empty())
        << "the dialog closed on a range Primer3 refuses";

    session.display.pressKeys(dialog, "ctrl+a");
    session.display.typeText(dialog, "120-160");
    session.display.pressKeys(dialog, "alt+o");
    ASSERT_TRUE(session.waitForNoWindow(EDIT_DIALOG, 20));
    EXPECT_TRUE(session.waitForError("Chg PRIMER_PRODUCT_SIZE_RANGE to 120-160\n", 10));
    screenshot("primer3-range-taken");

    // The next Run designs with it, the user's file untouched until Save.
    ASSERT_TRUE(session.run()) << session.desk->standardError();
    const std::vector<int> sizes = productSizes(session.work.readFile("temp/primer3/output.txt"));
    ASSERT_FALSE(sizes.empty()) << session.work.readFile("temp/primer3/output.txt");
    for (int size : sizes) {
        EXPECT_GE(size, 120);
        EXPECT_LE(size, 160);
    }
    EXPECT_EQ(session.work.readFile("primer3.conf"), before);

    // Save says that it saved.
    ASSERT_TRUE(session.clickImage(PRIMER3_SETTINGS_BUTTON));
    ASSERT_TRUE(session.clickImage(SAVE_BUTTON));
    ASSERT_TRUE(waitUntil([&] { return session.work.readFile("primer3.conf") != before; }, 10));
    EXPECT_NE(session.work.readFile("primer3.conf").find("\nPRIMER_PRODUCT_SIZE_RANGE=120-160\n"),
              std::string::npos);
    screenshot("primer3-saved");
}

TEST_F(DeskPages, TheMarginEntryAndItsSettingStayInStepBothWaysAndTheRunUsesTheLastOneSet) {
    ASSERT_TRUE(session.clickImage(SETTINGS_BUTTON));
    ASSERT_TRUE(session.clickFirstTreeRow());
    const std::string toMargin =
        keysToSettingRow(session.work.file("quorlen.conf"), settingKey::GARANTEE_SIZE);
    session.pressKeys(toMargin + " Return");
    std::string dialog = session.waitForWindow(std::string(EDIT_DIALOG) + ": CORE_GARANTEE SIZE", 20);
    ASSERT_NE(dialog, "");
    session.display.pressKeys(dialog, "ctrl+a");
    session.display.typeText(dialog, "45");
    session.display.pressKeys(dialog, "alt+o");
    ASSERT_TRUE(session.waitForNoWindow(EDIT_DIALOG, 20));

    // The page's value shows in the toolbar's Margin entry at once.
    std::vector<ScreenBox> inputs = fields();
    ASSERT_EQ(inputs.size(), 4u) << "the four inputs over the settings page";
    session.screenshot("margin-from-the-page");
    EXPECT_EQ(fieldText(inputs[2]), "45");

    // Typed into the entry, the page's row shows it: its dialog opens with the value selected.
    typeInto(session.display, inputs[2].centreX(), inputs[2].centreY(), "35");
    ASSERT_TRUE(session.clickFirstTreeRow());
    session.pressKeys(toMargin + " Return");
    dialog = session.waitForWindow(std::string(EDIT_DIALOG) + ": CORE_GARANTEE SIZE", 20);
    ASSERT_NE(dialog, "");
    EXPECT_EQ(selectedText(session.display, 5), "35");
    session.screenshot("margin-from-the-toolbar");
    session.display.pressKeys(dialog, "alt+c");
    ASSERT_TRUE(session.waitForNoWindow(EDIT_DIALOG, 20));

    // The run encloses 35 bases on each side of the SNP: 71 in all.
    ASSERT_TRUE(session.run()) << session.desk->standardError();
    const std::string input = session.work.readFile("temp/primer3/input.txt");
    EXPECT_TRUE(std::regex_search(input, std::regex("\nTARGET=\\d+,71\n"))) << input;
}

} // namespace
