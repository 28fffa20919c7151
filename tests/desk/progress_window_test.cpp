// The progress process end to end under Xvfb: its window follows the run state that a test writes, shows
// the waiting messages and sets its bar to the progress value.
#include <gtest/gtest.h>

#include <cstdlib>

#include "desk/message_file.h"
#include "support/desk_process.h"

namespace {

const char* const PROGRESS_WINDOW = "--name GtkProgressBar";
// GTK 2's default colour of a progress bar's filled part.
const char* const BAR_FILL = "#4B6983";

std::vector<std::string> logLengths(const std::string& err) {
    std::vector<std::string> lengths;
    for (const std::string& line : linesOf(err))
        if (line.rfind("length of ", 0) == 0)
            lengths.push_back(line);
    return lengths;
}

TEST(DeskProgress, WindowAppearsWithTheMessagesAndTheBarWhileRunningAndHidesWhenIdle) {
    DeskInstallation installed;
    auto desk = installed.start();
    const std::string mainWindow = installed.mainWindow(*desk);
    ASSERT_NE(mainWindow, "") << desk->standardError();
    const VirtualDisplay& display = installed.display;
    EXPECT_TRUE(display.visibleWindows(PROGRESS_WINDOW).empty()) << "the progress window shows while idle";

    // What the window process writes when a run starts, other keys in the status file included; the
    // messages appended as it appends them, so that the progress process, which takes them at any moment,
    // loses none.
    writeFile(installed.file("pio.progress"), "val=75.00\n");
    std::string error;
    ASSERT_TRUE(appendToMessageFile(installed.file("pio.msg"),
                                    "msg00001=Run Clicked\nmsg00002=Start Real Stuff\n", error))
        << error;
    writeFile(installed.file("pio.status"), "other=no\nrun=yes\n");

    const std::string progressWindow = display.waitForWindow(PROGRESS_WINDOW, 10);
    ASSERT_NE(progressWindow, "") << desk->standardError();
    // Each shown line reports the log's new length: "msg00001  Run Clicked\n" is 22 characters.
    EXPECT_TRUE(waitUntil([&] { return logLengths(desk->standardError()).size() >= 2; }, 30));
    EXPECT_EQ(logLengths(desk->standardError()), (std::vector<std::string>{"length of 22", "length of 49"}));
    EXPECT_EQ(readFile(installed.file("pio.msg")), "");

    // The bar's trough spans the window less the 10-pixel border and its own 2-pixel frame on each side.
    const ScreenBox frame = display.geometry(progressWindow);
    const double trough = frame.width - 24;
    const struct {
        const char* file;
        int barValue;
        const char* shot;
    } values[] = {{"val=75.00\n", 75, "progress-window"},
                  {"val=150.00\n", 150, "progress-window-full"},
                  {"val=37.50\n", 37, "progress-window-quarter"},
                  // Past the end the bar starts over at its lower bound, which shows empty.
                  {"val=151.00\n", 1, "progress-window-past-end"}};
    for (const auto& value : values) {
        SCOPED_TRACE(value.file);
        writeFile(installed.file("pio.progress"), value.file);
        const int expected = static_cast<int>((value.barValue - 1) / 149.0 * trough);
        const std::string shot = screenshotPath(value.shot);
        int filled = -1;
        waitUntil(
            [&] {
                display.screenshot(shot);
                const ScreenBox fill = colourBox(shot, BAR_FILL);
                filled = fill.empty() ? 0 : fill.width;
                return std::abs(filled - expected) <= 4 && (fill.empty() || fill.inside(frame));
            },
            5);
        EXPECT_NEAR(filled, expected, 4) << shot;
    }

    writeFile(installed.file("pio.status"), "run=no\n");
    EXPECT_TRUE(waitUntil([&] { return display.visibleWindows(PROGRESS_WINDOW).empty(); }, 5))
        << "the progress window still shows after run=no";

    installed.display.requestClose(mainWindow);
    int status = -1;
    EXPECT_TRUE(desk->waitForExit(10, status));
}

} // namespace
