// quorlen-desk runs a design end to end under Xvfb, on phage lambda with the real tools: Run fills the
// result list with hit bars and prints the tables, the progress window follows the run, Resort re-sorts
// without searching again, and a failed run says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/config/config_io.h"
#include "core/config/file_names.h"
#include "core/config/setting_keys.h"
#include "support/desk_process.h"
#include "support/desk_user.h"
#include "support/workdir.h"

namespace {

// Colours that only these images hold: the Run, Settings and Primer3 Settings buttons, the Resort button,
// the list's bullet.
const char* const RUN_GREEN = "#1B5E20";
const char* const SETTINGS_GREY = "#8A8F98";
const char* const PRIMER3_SETTINGS_BLUE = "#6F7FB8";
const char* const RESORT_TEAL = "#2F8191";
const char* const BULLET_BLUE = "#134550";
// A hit bar paints a base that BLAST finds twice (at its own site and as the query itself) in red 2 of 255.
const char* const TWO_HITS_RED = "#020000";
const char* const PROGRESS_WINDOW = "--name GtkProgressBar";
const char* const TABLES = "Displaying Result:";
const char* const RULE = "-----------------------\n";

// The rows of one table of the listing-th set of tables (0 for the first) on the program's standard output.
std::vector<std::string> tableRows(const std::string& out, const std::string& title, int listing) {
    std::size_t at = 0;
    for (int i = 0; i <= listing; ++i)
        at = out.find(TABLES, i == 0 ? 0 : at + 1);
    at = out.find(std::string(RULE) + "\n", out.find(title + "\n", at));
    if (at == std::string::npos)
        return {};
    at += std::string(RULE).size() + 1;
    return linesOf(out.substr(at, out.find(RULE, at) - at));
}

// The "pos,len sequence" column of single-primer rows.
std::vector<std::string> primersOf(const std::vector<std::string>& rows) {
    std::vector<std::string> primers;
    for (const std::string& row : rows) {
        const std::size_t from = row.find('\t') + 1;
        primers.push_back(row.substr(from, row.find('\t', from) - from));
    }
    return primers;
}

// The log's messages without their "msg00001  " keys, which must come in the order they were numbered.
std::vector<std::string> messagesOf(const std::string& log) {
    std::vector<std::string> messages;
    std::string lastKey;
    for (const std::string& line : linesOf(log)) {
        const std::string key = line.substr(0, line.find("  "));
        EXPECT_LT(lastKey, key) << "a message out of its place in the log:\n" << log;
        lastKey = key;
        messages.push_back(line.substr(std::min(line.size(), line.find("  ") + 2)));
    }
    return messages;
}

class DeskRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Five pairs and a window as tall as the screen keep the whole list, its four sections included, on
        // one screen below the summary band.
        work.setSetting("PRIMER_NUM_RETURN", "5", "primer3.conf");
        work.setSetting(settingKey::GUI_HEIGHT, "1000");
        // The hit bars' own colour rule: the count itself as the shade of red.
        work.setSetting(settingKey::HITBAR_SCALE, "NONE");
        // Count the BLAST searches through a logging wrapper around the shipped command.
        work.writeFile("log-blast.sh",
                       "#!/bin/sh\necho \"$@\" >> blast.log\nexec bin/quorlen-blastall \"$@\"\n");
        ASSERT_EQ(work.run("chmod +x log-blast.sh && touch blast.log").exitStatus, 0);
        configIO<std::string, std::string> shipped("", "");
        shipped.loadFile(work.file("quorlen.conf"), false);
        const std::string command = shipped[settingKey::BLAST_BIN_PATH];
        work.setSetting(settingKey::BLAST_BIN_PATH, "./log-blast.sh" + command.substr(command.find(' ')));
    }

    void start() {
        desk = std::make_unique<BackgroundProgram>(display, work.path(),
                                                   std::string(QUORLEN_BIN_DIR) + "/quorlen-desk");
        // Generous: a sanitized build under a loaded machine starts slowly.
        window = display.waitForWindow("--pid " + std::to_string(desk->pid()), 60);
        ASSERT_NE(window, "") << desk->standardError();
    }

    // A screenshot of the whole screen kept under the build folder, once the progress window has gone.
    std::string screenshot(const std::string& name) {
        EXPECT_TRUE(waitUntil([&] { return display.visibleWindows(PROGRESS_WINDOW).empty(); }, 10));
        const std::string shot = screenshotPath(name);
        display.screenshot(shot);
        return shot;
    }

    // Clicks the image of this colour times.
    void clickImage(const char* colour, int times) {
        const ScreenBox image = colourBox(screenshot("run-before-click"), colour);
        ASSERT_FALSE(image.empty()) << "no image of colour " << colour << " on the screen";
        clickTimes(display, image.centreX(), image.centreY(), times);
    }

    void clickRun(int times) { clickImage(RUN_GREEN, times); }

    // The Resort button shows only with the "Run" page.
    bool runPageShows() { return !colourBox(screenshot("run-page"), RESORT_TEAL).empty(); }

    // Waits for the listing-th set of tables and the run state back at "no".
    void waitForRunEnd(int listings) {
        ASSERT_TRUE(waitUntil(
            [&] {
                return occurrences(desk->standardOutput(), TABLES) >= listings &&
                       readFile(work.file("pio.status")) == "run=no\n";
            },
            240))
            << desk->standardError();
    }

    // Shows the progress window again, as a run does, and reads its whole log, the last messages of the
    // given number of runs included, by selecting it.
    std::string progressLog(int runs) {
        writeFile(work.file("pio.status"), "run=yes\n");
        const std::string progress = display.waitForWindow(PROGRESS_WINDOW, 10);
        if (progress.empty())
            return "";
        const ScreenBox frame = display.geometry(progress);
        display.click(frame.centreX(), frame.y + frame.height / 3);
        std::string log;
        waitUntil(
            [&] {
                selectAll(display);
                log = selectedText(display, 2);
                return occurrences(log, "Run Completed\n") == runs;
            },
            10);
        writeFile(work.file("pio.status"), "run=no\n");
        return log;
    }

    // Each primer's own searches, not the ones of all primers at once (the batch, where they bind).
    int blastCalls() {
        const std::vector<std::string> calls = linesOf(work.readFile("blast.log"));
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.find(fileName::BATCH_QUERY_SUFFIX) == std::string::npos &&
                   call.find(fileName::PRODUCT_QUERY_SUFFIX) == std::string::npos;
        }));
    }

    TempWorkdir work;
    VirtualDisplay display;
    std::unique_ptr<BackgroundProgram> desk;
    std::string window;
};

TEST_F(DeskRun, ADoubleClickOnRunListsOneRunWithHitBarsAndResortReordersWithoutSearchingAgain) {
    start();
    // The two settings buttons show their own pages instead of the "Run" page; Run comes back to it.
    ASSERT_TRUE(runPageShows());
    clickImage(SETTINGS_GREY, 1);
    EXPECT_TRUE(waitUntil([&] { return !runPageShows(); }, 10)) << "Settings left the Run page showing";
    const std::string generalPage = screenshot("settings-page");
    clickImage(PRIMER3_SETTINGS_BLUE, 1);
    EXPECT_TRUE(
        waitUntil([&] { return differingPixels(generalPage, screenshot("primer3-settings-page")) > 0; }, 10))
        << "Primer3 Settings left the general settings showing";
    EXPECT_FALSE(runPageShows());
    clickRun(2);
    waitForRunEnd(1);
    const std::string out = desk->standardOutput();
    const std::vector<std::string> left = tableRows(out, "LEFT TABLE", 0),
                                   right = tableRows(out, "RIGHT TABLE", 0),
                                   pairs = tableRows(out, "ORIGINALLY-PAIRED TABLE", 0),
                                   combinations = tableRows(out, "BEST-PAIRED TABLE", 0);
    ASSERT_FALSE(left.empty()) << out;
    ASSERT_FALSE(right.empty()) << out;
    ASSERT_FALSE(pairs.empty()) << out;
    EXPECT_EQ(combinations.size(), left.size() * right.size());
    // Each distinct primer is searched once, by one run.
    EXPECT_EQ(blastCalls(), static_cast<int>(left.size() + right.size()));
    EXPECT_EQ(readFile(work.file("pio.status")), "run=no\n");
    EXPECT_FALSE(std::filesystem::exists(work.file("temp/hitbar.xpm")))
        << "the hit bar image outlived its loading";

    const std::string listed = screenshot("run-result-list");
    const ScreenBox frame = display.geometry(window);
    EXPECT_EQ(rowsHolding(listed, frame, BULLET_BLUE).size(), 4u) << "section rows in " << listed;
    EXPECT_EQ(rowsHolding(listed, frame, TWO_HITS_RED).size(), left.size() + right.size())
        << "hit bars in " << listed;

    // The second press of the double click and its double press started nothing.
    EXPECT_EQ(occurrences(desk->standardOutput(), TABLES), 1);
    const std::vector<std::string> messages = messagesOf(progressLog(1));
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages[0], "Run Clicked");
    EXPECT_EQ(messages[1], "Start Real Stuff");
    EXPECT_EQ(messages.back(), "Run Completed");
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Run Clicked"), 1);
    std::vector<std::string> steps, expectedSteps;
    for (const std::string& message : messages)
        if (message.rfind("blasting and scoring primer ", 0) == 0)
            steps.push_back(message);
    for (std::size_t i = 1; i <= pairs.size(); ++i)
        expectedSteps.push_back("blasting and scoring primer " + std::to_string(i) + " of " +
                                std::to_string(pairs.size()));
    EXPECT_EQ(steps, expectedSteps);

    // Another sort mode, typed as a user would, then Resort.
    const std::vector<ScreenBox> fields = textFields(listed);
    ASSERT_EQ(fields.size(), 6u) << "the four inputs and the two mode selectors in " << listed;
    const ScreenBox resort = colourBox(listed, RESORT_TEAL);
    ASSERT_FALSE(resort.empty()) << "no Resort button in " << listed;
    typeInto(display, fields[4].centreX(), fields[4].centreY(), "gap only (partial hits)");
    display.click(resort.centreX(), resort.centreY());
    waitForRunEnd(2);
    EXPECT_NE(desk->standardError().find("sort mode:GAPONLY\n"), std::string::npos);
    const std::vector<std::string> resorted = primersOf(tableRows(desk->standardOutput(), "LEFT TABLE", 1));
    std::vector<std::string> before = primersOf(left);
    EXPECT_NE(resorted, before) << "the left primers kept their order";
    std::vector<std::string> after = resorted;
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    EXPECT_EQ(blastCalls(), static_cast<int>(left.size() + right.size())) << "Resort searched again";
    const std::string shot = screenshot("run-resorted");
    EXPECT_EQ(rowsHolding(shot, frame, TWO_HITS_RED).size(), left.size() + right.size()) << shot;

    display.requestClose(window);
    int status = -1;
    EXPECT_TRUE(desk->waitForExit(20, status));
}

TEST_F(DeskRun, APairExportThatCannotBeWrittenIsNamedInADialogAndTheListStands) {
    work.setSetting(settingKey::PCR_EXPORT_TSV, "no-such-folder/pairs.tsv");
    start();
    clickRun(1);
    const std::string dialog = display.waitForWindow("--name 'Quorlen: pairs not exported'", 240);
    ASSERT_NE(dialog, "") << desk->standardError();
    const ScreenBox box = display.geometry(dialog);
    clickTimes(display, box.x + box.width * 3 / 5, box.y + box.height / 4, 3);
    const std::string reason = selectedText(display, 5);
    EXPECT_NE(reason.find("no-such-folder/pairs.tsv"), std::string::npos) << reason;
    display.requestClose(dialog);
    waitForRunEnd(1);
    EXPECT_FALSE(tableRows(desk->standardOutput(), "BEST-PAIRED TABLE", 0).empty());
    const std::string shot = screenshot("export-failed");
    EXPECT_EQ(rowsHolding(shot, display.geometry(window), BULLET_BLUE).size(), 4u) << shot;
    display.requestClose(window);
    int status = -1;
    EXPECT_TRUE(desk->waitForExit(20, status));
}

TEST_F(DeskRun, AFailedRunNamesItsReasonInTheLogAndADialogAndListsOnlyTheSections) {
    work.setSetting(settingKey::SNP_CONTIG_PATH, "nowhere/missing.fa");
    start();
    // Resort before any run lists the sections alone.
    clickImage(RESORT_TEAL, 1);
    waitForRunEnd(1);
    EXPECT_EQ(rowsHolding(screenshot("resort-before-run"), display.geometry(window), BULLET_BLUE).size(), 4u);
    clickRun(1);
    const std::string dialog = display.waitForWindow("--name 'Quorlen: run failed'", 60);
    ASSERT_NE(dialog, "") << desk->standardError();
    EXPECT_EQ(readFile(work.file("pio.status")), "run=no\n");
    const ScreenBox box = display.geometry(dialog);
    // A triple click selects the whole message.
    clickTimes(display, box.x + box.width * 3 / 5, box.y + box.height / 4, 3);
    const std::string reason = selectedText(display, 5);
    EXPECT_NE(reason.find("cannot read the contig 'nowhere/missing.fa'"), std::string::npos) << reason;
    const std::string shot = screenshot("run-failed");
    const ScreenBox frame = display.geometry(window);
    EXPECT_EQ(rowsHolding(shot, frame, BULLET_BLUE).size(), 4u) << shot;
    const std::string out = desk->standardOutput();
    ASSERT_EQ(occurrences(out, TABLES), 2) << out;
    for (const char* table : {"LEFT TABLE", "RIGHT TABLE", "ORIGINALLY-PAIRED TABLE", "BEST-PAIRED TABLE"})
        EXPECT_TRUE(tableRows(out, table, 1).empty()) << table << " in\n" << out;
    display.requestClose(dialog);
    ASSERT_TRUE(
        waitUntil([&] { return display.visibleWindows("--name 'Quorlen: run failed'").empty(); }, 10));
    // Reading the log leaves its cursor at the top: the next run's messages must still go at the end.
    EXPECT_EQ(messagesOf(progressLog(1)).back(), "Run Completed");

    // With the contig back and a half-width no pair can enclose, Primer3 explains itself in the log.
    const std::vector<ScreenBox> fields = textFields(shot);
    ASSERT_EQ(fields.size(), 6u) << shot;
    typeInto(display, fields[0].centreX(), fields[0].centreY(), "[rfb]");
    typeInto(display, fields[2].centreX(), fields[2].centreY(), "120");
    clickRun(1);
    waitForRunEnd(3);
    const std::string log = progressLog(2);
    const std::vector<std::string> messages = messagesOf(log);
    const auto logged = [&](const std::string& message) {
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    };
    EXPECT_TRUE(logged("run failed: cannot read the contig 'nowhere/missing.fa': No such file or directory"));
    EXPECT_TRUE(logged("Primer3 proposed no primer pair for SNP 20000:")) << log;
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                            [](const std::string& m) { return m.rfind("  no left primer: ", 0) == 0; }));
    EXPECT_TRUE(display.visibleWindows("--name 'Quorlen: run failed'").empty())
        << "an empty result is no failure";
    EXPECT_EQ(readFile(work.file("pio.status")), "run=no\n");

    display.requestClose(window);
    int status = -1;
    EXPECT_TRUE(desk->waitForExit(20, status));
}

} // namespace
