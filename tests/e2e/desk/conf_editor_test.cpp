// The two settings pages of quorlen-desk under Xvfb, worked with the keyboard and the mouse: the keys as a
// tree, the value dialog with its file selector, Save, a save that cannot write, and the next run.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "core/config/config_io.h"
#include "core/config/setting_keys.h"
#include "support/desk_session.h"
#include "support/desk_user.h"
#include "support/unwritable_folder.h"

namespace {

const char* const EDIT_DIALOG = "Enter Value";
const char* const FILE_SELECTOR = "Select File";
const char* const SAVE_FAILED = "Settings not saved";
const char* const UNSAVED = "Unsaved settings";
const char* const END_BUTTON = "#C8102E";

// Opens the value dialog (Enter) on the tree row that has the keyboard focus after keys, types text over its
// value and leaves it with OK (alt+o) or Cancel (alt+c).
void editRow(DeskSession& session, const std::string& keys, const std::string& text,
             const std::string& button) {
    session.pressKeys(keys.empty() ? "Return" : keys + " Return");
    const std::string dialog = session.waitForWindow(EDIT_DIALOG, 20);
    ASSERT_NE(dialog, "") << "no value dialog after " << keys << "\n" << session.desk->standardError();
    if (!text.empty())
        session.display.typeText(dialog, text);
    session.display.pressKeys(dialog, button);
    ASSERT_TRUE(session.waitForNoWindow(EDIT_DIALOG, 20));
}

// What Save writes for a file that held text, after changes: every key in byte order, no comment lines.
std::string savedForm(const std::string& text, const std::map<std::string, std::string>& changes) {
    configIO<std::string, std::string> store("", "");
    std::istringstream lines(text);
    store.loadStream(lines, false);
    for (const auto& [key, value] : changes)
        store.setVal(key, value);
    std::ostringstream saved;
    store.dump(saved);
    return saved.str();
}

// The general page over the shipped settings and K_P=1, K_Q=2, its tree with the keyboard focus.
class GeneralPage : public ::testing::Test {
protected:
    // The top-level rows are CONSOLE, CORE, GUI and K; P and Q show under K once it is expanded. (Home and
    // End scroll sideways; with Ctrl they go to the first and the last row.)
    static constexpr const char* K_Q_ROW = "ctrl+Home Down Down Down plus Down Down";

    void SetUp() override {
        session.work.setSetting("K_P", "1");
        session.work.setSetting("K_Q", "2");
        before = session.work.readFile("quorlen.conf");
        ASSERT_TRUE(session.start()) << session.desk->standardError();
        ASSERT_TRUE(session.clickImage(SETTINGS_BUTTON));
        // The first row is CONSOLE, a branch: the click only focuses the tree.
        ASSERT_TRUE(session.clickFirstTreeRow());
    }

    void TearDown() override {
        if (!session.window.empty())
            session.display.requestClose(session.window);
    }

    DeskSession session;
    std::string before;
};

TEST_F(GeneralPage, ShowsKeysAsATreeEditsThemThroughTheDialogAndSavesThemForTheNextRun) {
    editRow(session, K_Q_ROW, "9", "alt+c");
    EXPECT_EQ(session.desk->standardError().find("Chg "), std::string::npos) << "Cancel changed something";
    editRow(session, "", "5", "alt+o");
    EXPECT_TRUE(session.waitForError("Chg K_Q to 5\n", 10)) << session.desk->standardError();
    EXPECT_EQ(session.work.readFile("quorlen.conf"), before) << "written before Save";
    session.screenshot("settings-general-tree");

    // Only "_" splits: CONSOLE_SHOW FED SEQUENCE is the third row under CONSOLE, SHOW FED SEQUENCE.
    editRow(session, "ctrl+Home plus Down Down Down", "YES", "alt+o");
    EXPECT_TRUE(session.waitForError("Chg CONSOLE_SHOW FED SEQUENCE to YES\n", 10))
        << session.desk->standardError();

    // K_P, the row above the last, through the file selector: cancelled first, then a file chosen.
    const std::string chosen = session.work.file("db/lambda.fa");
    session.pressKeys("ctrl+End Up Return");
    std::string dialog = session.waitForWindow(EDIT_DIALOG, 20);
    ASSERT_NE(dialog, "");
    ASSERT_TRUE(session.clickImage(FILE_BUTTON));
    std::string selector = session.waitForWindow(FILE_SELECTOR, 20);
    ASSERT_NE(selector, "");
    session.display.pressKeys(selector, "alt+c");
    ASSERT_TRUE(session.waitForNoWindow(FILE_SELECTOR, 20));
    ASSERT_TRUE(session.clickImage(FILE_BUTTON));
    selector = session.waitForWindow(FILE_SELECTOR, 20);
    ASSERT_NE(selector, "");
    session.display.pressKeys(selector, "ctrl+a");
    session.display.typeText(selector, chosen);
    session.display.pressKeys(selector, "Return");
    ASSERT_TRUE(session.waitForNoWindow(FILE_SELECTOR, 20));
    session.screenshot("settings-dialog-with-chosen-file");
    session.display.pressKeys(dialog, "alt+o");
    EXPECT_TRUE(session.waitForError("Chg K_P to " + chosen + "\n", 10)) << session.desk->standardError();

    // Save writes the whole store, without the comment lines.
    ASSERT_TRUE(session.clickImage(SAVE_BUTTON));
    ASSERT_TRUE(waitUntil([&] { return session.work.readFile("quorlen.conf") != before; }, 10));
    EXPECT_EQ(session.work.readFile("quorlen.conf"),
              savedForm(before, {{"K_P", chosen}, {"K_Q", "5"}, {"CONSOLE_SHOW FED SEQUENCE", "YES"}}));

    // The next run uses the new value at once.
    ASSERT_TRUE(session.run()) << session.desk->standardError();
    EXPECT_NE(session.desk->standardOutput().find("FED SEQUENCE="), std::string::npos)
        << session.desk->standardOutput();
}

TEST_F(GeneralPage, ASaveThatCannotWriteSaysWhyAndLeavesTheFileByteForByte) {
    editRow(session, K_Q_ROW, "5", "alt+o");
    ASSERT_TRUE(session.waitForError("Chg K_Q to 5\n", 10));

    {
        UnwritableFolder locked(session.work.path());
        ASSERT_TRUE(locked.holds()) << "cannot make " << session.work.path() << " unwritable";
        ASSERT_TRUE(session.clickImage(SAVE_BUTTON));
        const std::string message = session.waitForWindow(SAVE_FAILED, 20);
        ASSERT_NE(message, "") << session.desk->standardError();
        EXPECT_TRUE(session.waitForError("cannot save 'quorlen.conf': ", 10))
            << session.desk->standardError();
        session.screenshot("settings-save-failed");
        EXPECT_EQ(session.work.readFile("quorlen.conf"), before);
        session.display.requestClose(message);
        ASSERT_TRUE(session.waitForNoWindow(SAVE_FAILED, 20));
    }

    // Writable again, the same Save succeeds: the failure was the folder's.
    ASSERT_TRUE(session.clickImage(SAVE_BUTTON));
    EXPECT_TRUE(waitUntil(
        [&] { return session.work.readFile("quorlen.conf").find("\nK_Q=5\n") != std::string::npos; }, 10));
}

TEST_F(GeneralPage, TheValueDialogNamesItsKeyAndKeepsABadWholeNumberOutWithTheReason) {
    session.pressKeys(keysToSettingRow(session.work.file("quorlen.conf"), "CORE_GARANTEE SIZE") + " Return");
    const std::string dialog = session.waitForWindow(std::string(EDIT_DIALOG) + ": CORE_GARANTEE SIZE", 20);
    ASSERT_NE(dialog, "") << "no value dialog named after its key";
    session.screenshot("settings-dialog-names-its-key");

    // "4O" with the letter O: the run would refuse it, so OK does too and the dialog stays with the reason.
    session.display.typeText(dialog, "4O");
    session.display.pressKeys(dialog, "alt+o");
    EXPECT_TRUE(session.waitForError(
        "half-width '4O' (CORE_GARANTEE SIZE) is not a whole number: write digits only\n", 10))
        << session.desk->standardError();
    session.screenshot("settings-dialog-refuses-a-bad-number");
    EXPECT_FALSE(session.display.visibleWindows("--name '" + std::string(EDIT_DIALOG) + "'").empty())
        << "the dialog closed on a bad value";
    EXPECT_EQ(session.desk->standardError().find("Chg CORE_GARANTEE SIZE"), std::string::npos);

    session.display.pressKeys(dialog, "ctrl+a");
    session.display.typeText(dialog, "45");
    session.display.pressKeys(dialog, "alt+o");
    ASSERT_TRUE(session.waitForNoWindow(EDIT_DIALOG, 20));
    EXPECT_TRUE(session.waitForError("Chg CORE_GARANTEE SIZE to 45\n", 10)) << session.desk->standardError();

    // A yes/no key takes only YES or NO.
    session.pressKeys(keysToSettingRow(session.work.file("quorlen.conf"), "CONSOLE_SHOW PROGRESS") +
                      " Return");
    const std::string yesNo = session.waitForWindow(std::string(EDIT_DIALOG) + ": CONSOLE_SHOW PROGRESS", 20);
    ASSERT_NE(yesNo, "");
    session.display.typeText(yesNo, "yes");
    session.display.pressKeys(yesNo, "alt+o");
    EXPECT_TRUE(session.waitForError(
        "setting \"CONSOLE_SHOW PROGRESS\" is \"yes\", neither YES nor NO: it counts as NO\n", 10));
    EXPECT_FALSE(session.display.visibleWindows("--name '" + std::string(EDIT_DIALOG) + "'").empty());
    session.display.pressKeys(yesNo, "alt+c");
    ASSERT_TRUE(session.waitForNoWindow(EDIT_DIALOG, 20));
    EXPECT_EQ(session.desk->standardError().find("Chg CONSOLE_SHOW PROGRESS"), std::string::npos);
}

// The assay settings say what they do over their rows, and a bad assay type is refused naming its key.
TEST_F(GeneralPage, AnAssaySettingShowsItsTipAndABadAssayTypeIsRefusedNamingItsKey) {
    const std::string pid = "--pid " + std::to_string(session.desk->pid());
    const std::size_t windows = session.display.visibleWindows(pid).size();
    // Ctrl+F1 shows the tooltip of the row with the keyboard focus.
    session.pressKeys(keysToSettingRow(session.work.file("quorlen.conf"), settingKey::ASSAY_TYPE) +
                      " ctrl+F1");
    EXPECT_TRUE(waitUntil([&] { return session.display.visibleWindows(pid).size() > windows; }, 10))
        << "no tooltip over CORE_ASSAY TYPE's row";
    session.screenshot("settings-assay-type-tip");
    session.pressKeys("ctrl+F1");

    session.pressKeys("Return");
    const std::string dialog = session.waitForWindow(std::string(EDIT_DIALOG) + ": CORE_ASSAY TYPE", 20);
    ASSERT_NE(dialog, "");
    session.display.pressKeys(dialog, "ctrl+a");
    session.display.typeText(dialog, "KASPP");
    session.display.pressKeys(dialog, "alt+o");
    EXPECT_TRUE(
        session.waitForError("assay type 'KASPP' (CORE_ASSAY TYPE) must be PAIR, KASP, TAQMAN or CAPS\n", 10))
        << session.desk->standardError();
    session.screenshot("settings-dialog-refuses-an-assay-type");
    EXPECT_FALSE(session.display.visibleWindows("--name '" + std::string(EDIT_DIALOG) + "'").empty());
    session.display.pressKeys(dialog, "ctrl+a");
    session.display.typeText(dialog, "KASP");
    session.display.pressKeys(dialog, "alt+o");
    ASSERT_TRUE(session.waitForNoWindow(EDIT_DIALOG, 20));
    EXPECT_TRUE(session.waitForError("Chg CORE_ASSAY TYPE to KASP\n", 10)) << session.desk->standardError();
}

TEST_F(GeneralPage, ClosingWithUnsavedEditsAsksToSaveDiscardOrCancel) {
    editRow(session, K_Q_ROW, "5", "alt+o");
    ASSERT_TRUE(session.waitForError("Chg K_Q to 5\n", 10));

    // Cancel: the window stays, the file as it was.
    session.display.requestClose(session.window);
    std::string question = session.waitForWindow(UNSAVED, 20);
    ASSERT_NE(question, "") << "closed without asking";
    session.screenshot("unsaved-settings-question");
    session.display.pressKeys(question, "alt+c");
    ASSERT_TRUE(session.waitForNoWindow(UNSAVED, 20));
    EXPECT_FALSE(session.display.visibleWindows("--pid " + std::to_string(session.desk->pid())).empty());
    EXPECT_EQ(session.work.readFile("quorlen.conf"), before);

    // Save, asked by End: the file is written, then the program ends.
    ASSERT_TRUE(session.clickImage(END_BUTTON));
    question = session.waitForWindow(UNSAVED, 20);
    ASSERT_NE(question, "");
    session.display.pressKeys(question, "alt+s");
    int status = -1;
    ASSERT_TRUE(session.desk->waitForExit(20, status)) << "the program still runs after Save";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(session.work.readFile("quorlen.conf"), savedForm(before, {{"K_Q", "5"}}));
    session.window.clear();
}

TEST_F(GeneralPage, DiscardClosesWithoutTheEditsAndNothingUnsavedClosesWithoutAsking) {
    editRow(session, K_Q_ROW, "7", "alt+o");
    ASSERT_TRUE(session.waitForError("Chg K_Q to 7\n", 10));
    session.display.requestClose(session.window);
    const std::string question = session.waitForWindow(UNSAVED, 20);
    ASSERT_NE(question, "");
    session.display.pressKeys(question, "alt+d");
    int status = -1;
    ASSERT_TRUE(session.desk->waitForExit(20, status)) << "the program still runs after Discard";
    EXPECT_EQ(session.work.readFile("quorlen.conf"), before);
    session.window.clear();

    // Saved edits are no question.
    DeskSession saved;
    saved.work.setSetting("K_P", "1");
    saved.work.setSetting("K_Q", "2");
    ASSERT_TRUE(saved.start());
    ASSERT_TRUE(saved.clickImage(SETTINGS_BUTTON));
    ASSERT_TRUE(saved.clickFirstTreeRow());
    editRow(saved, K_Q_ROW, "8", "alt+o");
    ASSERT_TRUE(saved.waitForError("Chg K_Q to 8\n", 10));
    ASSERT_TRUE(saved.clickImage(SAVE_BUTTON));
    ASSERT_TRUE(waitUntil(
        [&] { return saved.work.readFile("quorlen.conf").find("\nK_Q=8\n") != std::string::npos; }, 10));
    saved.display.requestClose(saved.window);
    ASSERT_TRUE(saved.desk->waitForExit(20, status)) << "asked although everything was saved";
    EXPECT_TRUE(saved.display.visibleWindows("--name '" + std::string(UNSAVED) + "'").empty());
}

TEST(SettingsPages, AValueDialogOpensOnADoubleClickOrEnterAndASingleClickOnlySelects) {
    DeskSession session;
    ASSERT_TRUE(session.start()) << session.desk->standardError();
    ASSERT_TRUE(session.clickImage(PRIMER3_SETTINGS_BUTTON));
    const ScreenBox row = session.firstTreeRow();
    ASSERT_FALSE(row.empty());
    const std::string named = std::string(EDIT_DIALOG) + ": PRIMER_DNA_CONC";

    session.display.click(row.centreX(), row.centreY());
    EXPECT_FALSE(
        waitUntil([&] { return !session.display.visibleWindows("--name '" + named + "'").empty(); }, 3))
        << "a single click opened the dialog";
    clickTimes(session.display, row.centreX(), row.centreY(), 2);
    std::string dialog = session.waitForWindow(named, 20);
    ASSERT_NE(dialog, "") << "a double click did not open the dialog";
    session.screenshot("settings-dialog-by-double-click");
    session.display.pressKeys(dialog, "alt+c");
    ASSERT_TRUE(session.waitForNoWindow(EDIT_DIALOG, 20));

    session.pressKeys("Return");
    dialog = session.waitForWindow(named, 20);
    ASSERT_NE(dialog, "") << "Enter did not open the dialog";
    session.display.pressKeys(dialog, "alt+c");
    ASSERT_TRUE(session.waitForNoWindow(EDIT_DIALOG, 20));
    session.display.requestClose(session.window);
}

TEST(SettingsPages, ThePrimer3PageIsAFlatListAndItsSavedFileIsStillPrimer3s) {
    DeskSession session;
    const std::string before = session.work.readFile("primer3.conf");
    ASSERT_TRUE(session.start()) << session.desk->standardError();
    ASSERT_TRUE(session.clickImage(PRIMER3_SETTINGS_BUTTON));

    // The first row holds a whole key; clicking it selects it, Enter opens its dialog.
    ASSERT_TRUE(session.clickFirstTreeRow());
    session.pressKeys("Return");
    std::string dialog = session.waitForWindow(EDIT_DIALOG, 20);
    ASSERT_NE(dialog, "");
    session.display.pressKeys(dialog, "alt+o");
    ASSERT_TRUE(session.waitForNoWindow(EDIT_DIALOG, 20));
    EXPECT_TRUE(session.waitForError("Chg PRIMER_DNA_CONC to 50.0\n", 10)) << session.desk->standardError();
    // Keys in byte order, one row each: the ninth is PRIMER_NUM_RETURN, the last PRIMER_SALT_CONC.
    editRow(session, "ctrl+Home Down Down Down Down Down Down Down Down", "2", "alt+o");
    EXPECT_TRUE(session.waitForError("Chg PRIMER_NUM_RETURN to 2\n", 10)) << session.desk->standardError();
    editRow(session, "ctrl+End", "", "alt+o");
    EXPECT_TRUE(session.waitForError("Chg PRIMER_SALT_CONC to 50.0\n", 10)) << session.desk->standardError();
    session.screenshot("settings-primer3-list");

    ASSERT_TRUE(session.clickImage(SAVE_BUTTON));
    ASSERT_TRUE(waitUntil([&] { return session.work.readFile("primer3.conf") != before; }, 10));
    EXPECT_EQ(session.work.readFile("primer3.conf"), savedForm(before, {{"PRIMER_NUM_RETURN", "2"}}));

    // Primer3 takes the saved file: its answer has the two pairs asked for and no error.
    ASSERT_TRUE(session.run()) << session.desk->standardError();
    const std::string answer = session.work.readFile("temp/primer3/output.txt");
    EXPECT_EQ(answer.find("PRIMER_ERROR"), std::string::npos) << answer;
    EXPECT_NE(answer.find("PRIMER_LEFT_1_SEQUENCE="), std::string::npos) << answer;
    EXPECT_EQ(answer.find("PRIMER_LEFT_2_SEQUENCE="), std::string::npos) << answer;
    session.display.requestClose(session.window);
}

} // namespace
