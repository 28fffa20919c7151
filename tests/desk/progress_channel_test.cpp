// The progress files as the window process writes them and the progress process reads them.
#include "desk/progress_channel.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <regex>
#include <sstream>

#include "core/config/setting_keys.h"
#include "core/config/setting_loader.h"
#include "support/scratch.h"

namespace {

// Runs each test inside a fresh folder, as the two processes share their working directory.
class ProgressChannel : public ::testing::Test {
protected:
    // The working directory and the settings in cio belong to the whole test process, so both are
    // saved here and put back in TearDown; otherwise a changed echo or folder would carry over
    // into the tests that run next.
    void SetUp() override {
        savedDirectory = std::filesystem::current_path();
        std::filesystem::current_path(scratch.path());
        savedEcho = cio[settingKey::SHOW_PROGRESS];
    }
    // GoogleTest calls this before the fixture's members are destroyed, so the process has already
    // left the scratch folder when scratch goes away.
    void TearDown() override {
        cio(settingKey::SHOW_PROGRESS) = savedEcho;
        std::filesystem::current_path(savedDirectory);
    }

    // What action writes to standard error.
    template <class Action> std::string standardError(Action action) {
        std::ostringstream captured;
        // Swapping the stream's buffer catches what is written through std::cerr in this process;
        // output sent straight to the file descriptor would not be seen.
        std::streambuf* saved = std::cerr.rdbuf(captured.rdbuf());
        action();
        // The old buffer must be back before captured goes out of scope, or std::cerr would keep
        // pointing at a destroyed one.
        std::cerr.rdbuf(saved);
        return captured.str();
    }

    ScratchDir scratch{"progress-channel"};
    std::filesystem::path savedDirectory;
    std::string savedEcho;
};

TEST_F(ProgressChannel, StartFilesHoldRunNoAndNoMessage) {
    // A message left by an earlier process must not show up in a new run, so opening the channel
    // has to empty an existing file, not just create a missing one.
    writeFile("pio.msg", "msg00007=left over from a crash\n");
    openProgressChannel();
    EXPECT_EQ(readFile("pio.status"), "run=no\n");
    EXPECT_TRUE(std::filesystem::exists("pio.msg"));
    EXPECT_EQ(readFile("pio.msg"), "");
    configIO<std::string, std::string> reader("", "");
    EXPECT_TRUE(takeProgressMessages(reader).empty());
}

TEST_F(ProgressChannel, RunStateReplacesTheStatusFileAndOtherKeysAreIgnored) {
    configIO<std::string, std::string> reader("", "");
    // The fresh folder holds no status file yet, which reads as an empty state.
    EXPECT_EQ(readRunState(reader), "");
    for (const char* state : {runState::RUNNING, runState::IDLE, runState::QUIT}) {
        setRunState(state);
        EXPECT_EQ(readFile("pio.status"), std::string("run=") + state + "\n");
        EXPECT_EQ(readRunState(reader), state);
    }
    // The neighbouring keys carry values that are run states themselves, so taking the first or
    // last line instead of the run key would give no or quit.
    writeFile("pio.status", "aaa=no\nrun=yes\nzzz=quit\n");
    EXPECT_EQ(readRunState(reader), "yes");
}

TEST_F(ProgressChannel, MessagesAreNumberedOnWithFiveDigitsAndShownWithTwoBlanks) {
    tellProgressMsg("Run Clicked");
    tellProgressMsg("Start Real Stuff");
    // The counter runs for the process's whole life: the numbers go on from the messages of other tests.
    const std::string written = readFile("pio.msg");
    // The matches point into written, so that string has to stay alive and unchanged while numbers
    // is used.
    std::smatch numbers;
    // regex_match must cover the whole file, so an extra line or a number of another width fails;
    // the assertion stops the test before unmatched groups are converted below.
    ASSERT_TRUE(std::regex_match(written, numbers,
                                 std::regex("msg(\\d{5})=Run Clicked\nmsg(\\d{5})=Start Real Stuff\n")))
        << written;
    const int first = std::stoi(numbers[1]);
    EXPECT_EQ(std::stoi(numbers[2]), first + 1);
    configIO<std::string, std::string> reader("", "");
    EXPECT_EQ(takeProgressMessages(reader),
              (std::vector<std::string>{"msg" + numbers[1].str() + "  Run Clicked\n",
                                        "msg" + numbers[2].str() + "  Start Real Stuff\n"}));
    // The taken messages are gone; the file stays, empty, for the next ones.
    EXPECT_TRUE(std::filesystem::exists("pio.msg"));
    EXPECT_EQ(readFile("pio.msg"), "");
    EXPECT_TRUE(takeProgressMessages(reader).empty());
}

TEST_F(ProgressChannel, MessagesKeepTheirOrderPastFiveDigits) {
    // Sorted as text, msg100000 would come before msg99998 because 1 sorts before 9; the expected
    // order is that of the numbers.
    writeFile("pio.msg", "msg99998=a\nmsg99999=b\nmsg100000=c\nmsg100001=d\n");
    configIO<std::string, std::string> reader("", "");
    EXPECT_EQ(takeProgressMessages(reader), (std::vector<std::string>{"msg99998  a\n", "msg99999  b\n",
                                                                      "msg100000  c\n", "msg100001  d\n"}));
}

TEST_F(ProgressChannel, EchoToStandardErrorOnlyForExactlyYes) {
    const struct {
        const char* setting;
        bool echoes;
    } cases[] = {{"YES", true}, {"yes", false}, {"Yes", false}, {"NO", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        cio(settingKey::SHOW_PROGRESS) = c.setting;
        EXPECT_EQ(standardError([] { SHOWPROGRESS("init: Done"); }), c.echoes ? "init: Done\n" : "");
        // Emptied on each round, so that the search below cannot find the message of an earlier
        // setting.
        writeFile("pio.msg", "");
        EXPECT_EQ(standardError([] { SHOWPROGRESSMSG("Display Results"); }),
                  c.echoes ? "Display Results\n" : "");
        // The message reaches the progress window whatever the echo.
        EXPECT_NE(readFile("pio.msg").find("=Display Results\n"), std::string::npos);
    }
}

TEST_F(ProgressChannel, UpdateProgressAnnouncesTheStepAndTheValueIsTheRunsAsAWhole) {
    // Scoring, the last of three stages: the value runs through the last third of the design's share of the
    // bar (95 of 100), full only once the run has ended.
    const struct {
        int done, total;
        const char* file;
        int bar;
    } cases[] = {{0, 12, "val=95.00\n", 95},
                 {3, 12, "val=106.87\n", 106},
                 {12, 12, "val=142.50\n", 142},
                 // A count that went back leaves the bar where it was.
                 {1, 12, "val=142.50\n", 142}};
    cio(settingKey::SHOW_PROGRESS) = "NO";
    beginRunProgress();
    designBegins(false);
    tellProgressMsg("stage 3 of 3: searching and scoring the primers of 12 pairs");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        cio(settingKey::SHOW_PROGRESS) = "NO";
        const std::string step =
            "blasting and scoring primer " + std::to_string(c.done) + " of " + std::to_string(c.total) + "\n";
        EXPECT_EQ(standardError([&] { updateProgress(c.done, c.total); }), step);
        EXPECT_EQ(readFile("pio.progress"), c.file);
        EXPECT_EQ(progressBarValue(server_progress_get()), c.bar);
        // With the echo on, the step line comes twice.
        cio(settingKey::SHOW_PROGRESS) = "YES";
        EXPECT_EQ(standardError([&] { updateProgress(c.done, c.total); }), step + step);
    }
    endRunProgress();
    EXPECT_EQ(readFile("pio.progress"), "val=150.00\n");
    // The run's log: its messages as told, the scoring steps among them.
    ASSERT_EQ(runLog().size(), 9u);
    EXPECT_EQ(runLog().front(), "stage 3 of 3: searching and scoring the primers of 12 pairs");
    EXPECT_EQ(runLog().back(), "blasting and scoring primer 1 of 12");
    beginRunProgress();
    EXPECT_TRUE(runLog().empty()) << "a new run starts its own log";
    EXPECT_EQ(readFile("pio.progress"), "val=0.00\n");
}

TEST_F(ProgressChannel, ProgressValueReadsTruncatedAndBarStartsOverPastItsEnd) {
    // Without a progress file the value is 0.
    EXPECT_EQ(server_progress_get(), 0);
    // The value is cut toward zero and held within the int range, with 0 for nan, for text that is
    // no number and for a missing val key. The bar then keeps 1 to 150 and turns anything else
    // into 1: 150.01 is cut to 150 first and still shows full, while 151 starts over at 1.
    const struct {
        const char* file;
        int value, bar;
    } cases[] = {{"val=37.50\n", 37, 37},
                 {"val=149.99\n", 149, 149},
                 {"val=150.00\n", 150, 150},
                 {"val=150.01\n", 150, 150},
                 {"val=151\n", 151, 1},
                 {"val=0.99\n", 0, 1},
                 {"val=-3\n", -3, 1},
                 {"val=oops\n", 0, 1},
                 {"other=80\n", 0, 1},
                 {"val=1E152\n", INT_MAX, 1},
                 {"val=-1E152\n", INT_MIN, 1},
                 {"val=nan\n", 0, 1},
                 {"val=inf\n", INT_MAX, 1},
                 {"val=-inf\n", INT_MIN, 1},
                 {"val=2147483648\n", INT_MAX, 1},
                 {"val=-2147483649\n", INT_MIN, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeFile("pio.progress", c.file);
        EXPECT_EQ(server_progress_get(), c.value);
        EXPECT_EQ(progressBarValue(server_progress_get()), c.bar);
    }
}

} // namespace
