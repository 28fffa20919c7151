// quorlen-desk end to end under Xvfb: the installed program starts, shows its main window, and ends
// through End or the window manager's close with its progress process.
#include <gtest/gtest.h>

#include <csignal>

#include "core/config/setting_keys.h"
#include "desk/progress_channel.h"
#include "support/desk_process.h"
#include "support/wait_until.h"

namespace {

// Colours that only the End and the Help button images hold.
const char* const END_RED = "#C8102E";
const char* const HELP_BLUE = "#2F6FC0";

std::vector<std::string> startTrace(const std::string& err) {
    std::vector<std::string> trace;
    for (const std::string& line : linesOf(err))
        if (line.rfind("init:", 0) == 0 || line.rfind("sep img", 0) == 0 || line == "Enter gtk_main()")
            trace.push_back(line);
    return trace;
}

// The start trace once its last line is written: the window shows before the program has traced all of its
// start, and a loaded machine may read its standard error in between.
std::vector<std::string> startTraceEndingWith(const BackgroundProgram& desk, const std::string& lastLine) {
    waitUntil([&] { return desk.standardError().find(lastLine) != std::string::npos; }, 30);
    return startTrace(desk.standardError());
}

// The window process ends with 0 and its progress process follows it (at its next tick; the bound only keeps
// a progress process that never ends from holding the test).
void expectEndsWithItsProgressProcess(BackgroundProgram& desk, int progressProcess,
                                      const DeskInstallation& installed) {
    int status = -1;
    ASSERT_TRUE(desk.waitForExit(10, status)) << "the window process still runs";
    EXPECT_EQ(status, 0) << desk.standardError();
    EXPECT_TRUE(waitForProcessEnd(progressProcess, 30)) << "the progress process still runs";
    EXPECT_EQ(readFile(installed.file("pio.status")), "run=quit\n");
}

int onlyProgressProcess(const BackgroundProgram& desk) {
    std::vector<int> started = desk.startedProcesses();
    EXPECT_EQ(started.size(), 1u) << "expected the progress process alone";
    return started.empty() ? -1 : started.front();
}

TEST(DeskWindow, InstalledProgramShowsItsMainWindowAfterTracingItsStartAndEndEndsIt) {
    DeskInstallation installed;
    setKey(installed.file("quorlen.conf"), settingKey::SHOW_PROGRESS, "YES");
    auto desk = installed.start();
    const std::string window = installed.mainWindow(*desk);
    ASSERT_NE(window, "") << desk->standardError();
    const int progressProcess = onlyProgressProcess(*desk);

    // Written before the split, untouched until a run.
    EXPECT_EQ(readFile(installed.file("pio.status")), "run=no\n");
    EXPECT_EQ(readFile(installed.file("pio.msg")), "");
    EXPECT_EQ(startTraceEndingWith(*desk, "Enter gtk_main()"),
              (std::vector<std::string>{
                  "init: Creating Maing Window", "init: Creating Result List", "init: Creating Notebook",
                  "init: Creating Primer3 Toolbar", "init: Creating BLAST Toolbar",
                  "init: Creating Main Toolbar", "init: Creating General Conf Editor",
                  "init: Creating Primer3 Conf Editor", "init: Applying GUI settings",
                  "sep img pixmaps/separator.xpm built", "init: Done", "Enter gtk_main()"}));

    const ScreenBox frame = installed.display.geometry(window);
    EXPECT_EQ(frame.width, 900);
    EXPECT_EQ(frame.height, 650);
    const std::string shot = screenshotPath("main-window");
    installed.display.screenshot(shot);
    EXPECT_GT(distinctColours(shot, frame), 50) << shot;
    const ScreenBox end = colourBox(shot, END_RED), help = colourBox(shot, HELP_BLUE);
    ASSERT_FALSE(end.empty()) << "no End button in " << shot;
    ASSERT_FALSE(help.empty()) << "no Help button in " << shot;
    EXPECT_TRUE(end.inside(frame));
    EXPECT_TRUE(help.inside(frame));
    // The main toolbar's row: Help, then End, at the top of the window.
    EXPECT_LT(help.x, end.x);
    EXPECT_LT(end.y - frame.y, 60);

    installed.display.click(help.centreX(), help.centreY());
    const std::string helpDialog = installed.display.waitForWindow("--name 'Quorlen help'", 20);
    EXPECT_NE(helpDialog, "") << "Help opened no dialog";
    const std::string helpShot = screenshotPath("help-dialog");
    installed.display.screenshot(helpShot);
    if (!helpDialog.empty()) {
        EXPECT_GT(distinctColours(helpShot, installed.display.geometry(helpDialog)), 10) << helpShot;
    }

    installed.display.click(end.centreX(), end.centreY());
    expectEndsWithItsProgressProcess(*desk, progressProcess, installed);
}

TEST(DeskWindow, ASecondCopyIsRefusedUntilTheFirstEndsByTheWindowManagersCloseOrByACrash) {
    DeskInstallation installed;
    auto first = installed.start();
    const std::string window = installed.mainWindow(*first);
    ASSERT_NE(window, "") << first->standardError();
    const int progressProcess = onlyProgressProcess(*first);
    // Without the echo setting only the separator line is traced.
    EXPECT_EQ(startTraceEndingWith(*first, "sep img"),
              (std::vector<std::string>{"sep img pixmaps/separator.xpm built"}));

    auto second = installed.start();
    int status = 0;
    ASSERT_TRUE(second->waitForExit(20, status));
    EXPECT_NE(status, 0);
    const std::vector<std::string> complaint = linesOf(second->standardError());
    ASSERT_EQ(complaint.size(), 1u) << second->standardError();
    EXPECT_NE(complaint[0].find("another quorlen-desk already runs in " + installed.path()),
              std::string::npos)
        << complaint[0];
    // The first copy is undisturbed.
    EXPECT_EQ(installed.display.visibleWindows("--pid " + std::to_string(first->pid())).size(), 1u);
    EXPECT_EQ(readFile(installed.file("pio.status")), "run=no\n");

    installed.display.requestClose(window);
    expectEndsWithItsProgressProcess(*first, progressProcess, installed);

    // Its end frees the directory, and so does a crash of the window process: its progress process
    // follows it by itself.
    auto crashing = installed.start();
    ASSERT_NE(installed.mainWindow(*crashing), "") << crashing->standardError();
    const int orphan = onlyProgressProcess(*crashing);
    ::kill(crashing->pid(), SIGKILL);
    ASSERT_TRUE(crashing->waitForExit(10, status));
    EXPECT_TRUE(waitForProcessEnd(orphan, 30)) << "the progress process outlives its window process";

    auto last = installed.start();
    const std::string lastWindow = installed.mainWindow(*last);
    ASSERT_NE(lastWindow, "") << last->standardError();
    const int lastProgress = onlyProgressProcess(*last);
    installed.display.requestClose(lastWindow);
    expectEndsWithItsProgressProcess(*last, lastProgress, installed);
}

} // namespace
