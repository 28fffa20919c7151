// quorlen-desk and a console run in one working folder under Xvfb, with the real tools on phage lambda:
// whichever runs, the other is refused at once, named by its program and process id, and the desktop holds
// the folder only while it runs.
#include <gtest/gtest.h>

#include "support/desk_session.h"
#include "support/held_run.h"

namespace {

const char* const RUN_FAILED = "Quorlen: run failed";

std::string refusal(const std::string& program, int pid) {
    return "another Quorlen run (" + program + ", pid " + std::to_string(pid) +
           ") is using this working folder; wait for it to end or lay out another folder with "
           "scripts/prepare-workdir.sh";
}

TEST(DeskWorkdir, TheDesktopAndAConsoleRunRefuseEachOtherWhileOneRunsAndNotWhileTheDesktopOnlyShows) {
    DeskSession session;
    SearchGate gate(session.work);
    ASSERT_TRUE(session.start()) << session.desk->standardError();

    // A console run holds the folder: the desktop's run does not start and says why in its dialog.
    BackgroundRun console(session.work, "exec bin/quorlen-cli");
    ASSERT_TRUE(gate.waitUntilHeld(120)) << console.standardError();
    ASSERT_TRUE(session.clickImage(RUN_BUTTON));
    const std::string dialog = session.waitForWindow(RUN_FAILED, 60);
    ASSERT_NE(dialog, "") << session.desk->standardError();
    EXPECT_TRUE(session.waitForError("run failed: " + refusal("quorlen-cli", console.pid()) + "\n", 10))
        << session.desk->standardError();
    EXPECT_EQ(session.work.readFile("pio.status"), "run=no\n") << "the run never started";
    session.display.requestClose(dialog);
    ASSERT_TRUE(session.waitForNoWindow(RUN_FAILED, 10));
    gate.release();
    int status = -1;
    ASSERT_TRUE(console.waitForExit(240, status));
    EXPECT_EQ(status, 0) << console.standardError();

    // The desktop runs: a console run is refused, naming the window process.
    gate.hold();
    ASSERT_TRUE(session.clickImage(RUN_BUTTON));
    ASSERT_TRUE(gate.waitUntilHeld(120)) << session.desk->standardError();
    const ProgramRun refused = session.work.run("bin/quorlen-cli");
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_EQ(refused.err, "quorlen-cli: " + refusal("quorlen-desk", session.desk->pid()) + "\n");
    gate.release();
    ASSERT_TRUE(waitUntil(
        [&] {
            return occurrences(session.desk->standardOutput(), "Displaying Result:") == 1 &&
                   session.work.readFile("pio.status") == "run=no\n";
        },
        240))
        << session.desk->standardError();
    EXPECT_TRUE(session.display.visibleWindows("--name '" + std::string(RUN_FAILED) + "'").empty());

    // Showing its result, the desktop holds nothing.
    const ProgramRun after = session.work.run("bin/quorlen-cli");
    EXPECT_EQ(after.exitStatus, 0) << after.err;
}

} // namespace
