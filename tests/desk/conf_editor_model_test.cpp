// A settings page without its widgets: loading its file, editing a value through the dialog, saving.
#include "desk/conf_editor_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "core/config/setting_keys.h"
#include "desk/setting_tips.h"
#include "support/scratch.h"

namespace {

using Entries = std::map<std::string, std::string>;
using RowId = SettingsTree::RowId;

// Copies the store into a sorted map, so a comparison covers every key and value at once whatever
// order the store hands them out in.
Entries entriesOf(const settingLoader& store) {
    return Entries(store.begin(), store.end());
}

// The row that edits key, or else the branch row of that path.
RowId rowFor(const SettingsTree& tree, const std::string& key) {
    // Row ids are indexes into rows(). A branch row has a null key, so the pointer is tested
    // before it is compared.
    for (RowId id = 0; id < tree.rows().size(); ++id)
        if (tree.keyOf(id) != nullptr && *tree.keyOf(id) == key)
            return id;
    // No row edits this key, so the text is taken as a path: with the separator "_", "K" becomes
    // the one-step path {"K"} and gives the branch row above K_P and K_Q.
    return tree.findNode(tree.split(key));
}

// The members' order matters: file is built from scratch, so it must come after it, and page holds
// a pointer to store, so it is declared last and destroyed first.
class ConfEditorModelTest : public ::testing::Test {
protected:
    // A page over a file holding text.
    void open(const std::string& text, const std::string& separator = "_") {
        // The file must exist before it is loaded, and attach must come before loadConfig: it
        // supplies the store that loading fills and the separator that cuts keys into branches.
        writeFile(file, text);
        page.attach(&store, separator);
        page.loadConfig(file);
    }

    ScratchDir scratch{"confeditor"};
    std::string file = scratch.file("quorlen.conf");
    settingLoader store{""};
    ConfEditorModel page;
};

TEST_F(ConfEditorModelTest, AnAcceptedEditChangesRowAndStoreAtOnceAndSaveWritesTheFile) {
    open("//Quorlen settings\nK_P=1\nK_Q=2\n");
    // The key K_Q is cut at "_", so its row lies under the branch K. The ASSERT stops the test
    // here, since NO_ROW is no index to pass on to row().
    const RowId q = page.tree().findNode({"K", "Q"});
    ASSERT_NE(q, SettingsTree::NO_ROW);
    EXPECT_EQ(page.select(q), "2");

    std::ostringstream log;
    page.editFinished(true, "5", log);
    EXPECT_EQ(log.str(), "Chg K_Q to 5\n");
    EXPECT_EQ(page.tree().row(q).value, "5");
    EXPECT_EQ(entriesOf(store), (Entries{{"K_P", "1"}, {"K_Q", "5"}}));
    // An accepted edit reaches the row and the store only; the file keeps its old text, its first
    // line included, until save is called.
    EXPECT_EQ(readFile(file), "//Quorlen settings\nK_P=1\nK_Q=2\n") << "nothing is written before Save";

    std::string error;
    ASSERT_TRUE(page.save(error)) << error;
    // The file is written afresh from the store's entries, so the line that held no setting is
    // gone.
    EXPECT_EQ(readFile(file), "K_P=1\nK_Q=5\n");
}

TEST_F(ConfEditorModelTest, WhatAClosedDialogChanges) {
    const struct {
        const char* what;
        const char* row; // the key of the row picked, or the path of a branch row
        bool accepted;
        // The whole store expected afterwards, not just the edited key, so an edit that landed on
        // the neighbouring key A_B instead of A__B would be noticed.
        Entries store;
        // An empty log means that no key was changed, even where the row's text was.
        const char* log;
        const char* rowText;
    } cases[] = {
        {"Cancel", "K_Q", false, {{"K_Q", "2"}, {"A_B", "1"}, {"A__B", "3"}}, "", "2"},
        {"a branch row has no key: only its text changes",
         "K",
         true,
         {{"K_Q", "2"}, {"A_B", "1"}, {"A__B", "3"}},
         "",
         "new"},
        {"a key shown whole is the key edited",
         "A__B",
         true,
         {{"K_Q", "2"}, {"A_B", "1"}, {"A__B", "new"}},
         "Chg A__B to new\n",
         "new"},
    };
    for (const auto& c : cases) {
        // Opening again for each case resets the store, the rows and the selection, so an edit of
        // one case cannot reach the next.
        open("K_Q=2\nA_B=1\nA__B=3\n");
        // Looked up by key first: A__B is found through the key its row holds, without relying on
        // how its two underscores are split. Only "K", which is no key, falls through to the path.
        const RowId row = rowFor(page.tree(), c.row);
        ASSERT_NE(row, SettingsTree::NO_ROW) << c.what;
        page.select(row);
        std::ostringstream log;
        page.editFinished(c.accepted, "new", log);
        EXPECT_EQ(entriesOf(store), c.store) << c.what;
        EXPECT_EQ(log.str(), c.log) << c.what;
        // The branch case differs from the others here: its row reads "new" while the store and
        // the log stay as they were.
        EXPECT_EQ(page.tree().row(row).value, c.rowText) << c.what;
    }
}

TEST_F(ConfEditorModelTest, NoRowSelectedMeansAnAcceptedDialogChangesNothing) {
    // Loading selects nothing, so the accepted value has no row to go to and must be dropped
    // without touching the store or the log.
    open("K_Q=2\n");
    std::ostringstream log;
    page.editFinished(true, "5", log);
    EXPECT_EQ(entriesOf(store), (Entries{{"K_Q", "2"}}));
    EXPECT_EQ(log.str(), "");
}

TEST_F(ConfEditorModelTest, LoadingReplacesTheStoreAndTheRows) {
    open("K_P=1\n");
    // Put straight into the store and absent from the file: if loading merged instead of
    // replacing, this entry would survive it.
    store("FROM COMMAND LINE") = "9";
    page.select(page.tree().findNode({"K", "P"}));

    page.loadConfig(file);
    EXPECT_EQ(entriesOf(store), (Entries{{"K_P", "1"}}));
    // One key makes two rows, the branch K and its leaf P. Rows left over from the first load
    // would raise the count.
    EXPECT_EQ(page.tree().rows().size(), 2u);
    // The selection made before the reload pointed into the old rows, so it has to be cleared with
    // them.
    EXPECT_EQ(page.selectedRow(), SettingsTree::NO_ROW);

    page.loadConfig("");
    EXPECT_EQ(page.fileName(), file) << "an empty name does nothing";
    EXPECT_EQ(entriesOf(store), (Entries{{"K_P", "1"}}));

    // Unlike the empty name, the name of a file that does not exist is taken over: the page now
    // stands for that file, with an empty store and no rows.
    page.loadConfig(scratch.file("missing.conf"));
    EXPECT_EQ(page.fileName(), scratch.file("missing.conf"));
    EXPECT_TRUE(store.empty());
    EXPECT_TRUE(page.tree().rows().empty());
}

TEST_F(ConfEditorModelTest, ThePrimer3PageIsAFlatListSavedBackAsPrimer3Reads) {
    // No key contains "|", so nothing is split and each key becomes a row of its own at the top,
    // with NO_ROW as its parent.
    open("PRIMER_OPT_SIZE=20\nPRIMER_PRODUCT_SIZE_RANGE=90-290\nPRIMER_MAX_SIZE=25\n", "|");
    for (const SettingsTree::Row& row : page.tree().rows())
        EXPECT_EQ(row.parent, SettingsTree::NO_ROW) << row.label;
    page.select(rowFor(page.tree(), "PRIMER_OPT_SIZE"));
    std::ostringstream log;
    page.editFinished(true, "21", log);

    std::string error;
    ASSERT_TRUE(page.save(error)) << error;
    // The entries come out in key order, MAX before OPT before PRODUCT, although the file had OPT
    // first. Only the edited size differs in value.
    EXPECT_EQ(readFile(file), "PRIMER_MAX_SIZE=25\nPRIMER_OPT_SIZE=21\nPRIMER_PRODUCT_SIZE_RANGE=90-290\n");
}

TEST_F(ConfEditorModelTest, AFailedSaveSaysWhichFileAndWhy) {
    const std::string folder = scratch.file("gone");
    std::filesystem::create_directory(folder);
    // The fixture's file is redirected before open, so that writing and loading still work. The
    // folder is removed afterwards, which leaves the save as the one step that fails.
    file = folder + "/quorlen.conf";
    open("K_Q=2\n");
    std::filesystem::remove_all(folder);

    std::string error;
    EXPECT_FALSE(page.save(error));
    EXPECT_NE(error.find("'" + file + "'"), std::string::npos) << error;
    // The system's own reason has to reach the message, next to the quoted file name.
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    // A failed save must not cost the user the loaded values.
    EXPECT_EQ(entriesOf(store), (Entries{{"K_Q", "2"}}));
}

TEST_F(ConfEditorModelTest, AChangedValueIsUnsavedUntilSaveOrReloadAndAnUnchangedOneIsNot) {
    open("K_P=1\nK_Q=2\n");
    EXPECT_FALSE(page.hasUnsavedEdits());
    page.select(rowFor(page.tree(), "K_Q"));
    std::ostringstream log;
    // K_Q already holds 2, so accepting "2" changes nothing, and the "7" of the cancelled dialog
    // is ignored. Neither may mark the page as unsaved.
    page.editFinished(true, "2", log);
    page.editFinished(false, "7", log);
    EXPECT_FALSE(page.hasUnsavedEdits()) << "the same value again, or a cancelled dialog";
    page.editFinished(true, "3", log);
    EXPECT_TRUE(page.hasUnsavedEdits());
    std::string error;
    ASSERT_TRUE(page.save(error)) << error;
    EXPECT_FALSE(page.hasUnsavedEdits());
    // This 4 is thrown away by the reload, which brings back the 3 saved just before; the page
    // then matches its file again and has nothing unsaved.
    page.editFinished(true, "4", log);
    page.loadConfig(file);
    EXPECT_FALSE(page.hasUnsavedEdits());
    EXPECT_EQ(entriesOf(store), (Entries{{"K_P", "1"}, {"K_Q", "3"}}));

    // A save that fails leaves the edits unsaved.
    page.select(rowFor(page.tree(), "K_Q"));
    page.editFinished(true, "5", log);
    // A folder standing at the file's name makes the save fail even for a user whom file
    // permissions would not stop.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_FALSE(page.save(error));
    EXPECT_TRUE(page.hasUnsavedEdits());
}

TEST_F(ConfEditorModelTest, TheCheckJudgesTheSelectedKeysValue) {
    writeFile(file, "K_N=1\nK_T=x\n");
    std::vector<std::string> asked;
    // The check receives the stored entries, the selected key and the proposed value, and answers
    // with a complaint, or with an empty string if it has none. Each call is noted down, so the
    // test also sees when it is not consulted.
    page.attach(&store, "_",
                [&asked](const std::map<std::string, std::string>& held, const std::string& key,
                         const std::string& value) {
                    asked.push_back(key + "=" + value + " among " + std::to_string(held.size()));
                    return key == "K_N" && value != "1" && value != "2" ? value + " is not 1 or 2"
                                                                        : std::string();
                });
    page.loadConfig(file);
    EXPECT_EQ(page.problemWith("9"), "") << "no row selected";
    page.select(rowFor(page.tree(), "K_N"));
    EXPECT_EQ(page.problemWith("2"), "");
    EXPECT_EQ(page.problemWith("9"), "9 is not 1 or 2");
    page.select(rowFor(page.tree(), "K_T"));
    EXPECT_EQ(page.problemWith("9"), "");
    // A branch row holds no key: nothing to judge.
    page.select(page.tree().findNode({"K"}));
    EXPECT_EQ(page.problemWith("9"), "");
    // Five questions were put to the page but only three reached the check: without a selected
    // row, or on a branch row, the page answers by itself. "among 2" shows that the check saw both
    // stored keys.
    EXPECT_EQ(asked, (std::vector<std::string>{"K_N=2 among 2", "K_N=9 among 2", "K_T=9 among 2"}));
}

TEST_F(ConfEditorModelTest, AKeysRowShowsItsTipAndABranchRowNone) {
    writeFile(file, "CORE_ASSAY TYPE=PAIR\nCORE_SNP_LOC=5\n");
    // The third argument is the check, left out here with nullptr; the fourth turns a key into its
    // tip.
    page.attach(&store, "_", nullptr, settingTip);
    page.loadConfig(file);
    EXPECT_NE(page.tipOf(rowFor(page.tree(), settingKey::ASSAY_TYPE)).find("PAIR"), std::string::npos);
    EXPECT_EQ(page.tipOf(rowFor(page.tree(), settingKey::SNP_LOC)), "") << "a key without a tip";
    EXPECT_EQ(page.tipOf(page.tree().findNode({"CORE"})), "") << "a branch row";
    // Attaching again without a source of tips must drop the earlier one, or the old tip would
    // still be shown.
    page.attach(&store, "_");
    page.loadConfig(file);
    EXPECT_EQ(page.tipOf(rowFor(page.tree(), settingKey::ASSAY_TYPE)), "") << "a page without tips";
}

// Every setting of an assay and of its order sheet says what it does, naming the values it takes.
TEST(SettingTips, TheAssaySettingsAndTheOrderSheetHaveTips) {
    using namespace settingKey;
    // Each key is paired with a word its tip has to contain. A key without a tip fails too,
    // because no word is found in an empty string.
    const std::pair<const char*, const char*> tips[] = {
        {ASSAY_TYPE, "KASP"},         {SNP_ALLELES, "C/T"},           {SNP_NAME, "order sheet"},
        {ASSAY_KASP_MISMATCH, "YES"}, {ASSAY_KASP_TAILS, "5' to 3'"}, {ASSAY_CAPS_ENZYMES, "REBASE"},
        {EXPORT_ORDER, "TSV"}};
    for (const auto& [key, word] : tips)
        EXPECT_NE(settingTip(key).find(word), std::string::npos) << key << ": " << settingTip(key);
}

} // namespace

namespace {

// The toolbar's Margin entry and CORE_GARANTEE SIZE on the page, each way: a value set from the entry shows
// on its row without making an edit to save, a value taken through the dialog is told to whoever shows it.
TEST_F(ConfEditorModelTest, AValueSetElsewhereShowsOnItsRowAndATakenValueIsToldWithAStatusLine) {
    open("CORE_GARANTEE SIZE=60\nK_P=1\n");
    std::vector<std::string> told;
    // Notes down what the page reports, so that the test can tell values taken through the dialog
    // from values set by showStoreValue.
    page.onValueTaken(
        [&](const std::string& key, const std::string& value) { told.push_back(key + "=" + value); });
    const RowId margin = rowFor(page.tree(), settingKey::GARANTEE_SIZE);
    // The result is the row that already showed this key, so the caller knows which one to redraw.
    EXPECT_EQ(page.showStoreValue(settingKey::GARANTEE_SIZE, "40"), margin);
    EXPECT_EQ(page.tree().row(margin).value, "40");
    EXPECT_EQ(store[settingKey::GARANTEE_SIZE], "40");
    EXPECT_FALSE(page.hasUnsavedEdits()) << "the toolbar's value is no edit of the file";
    // A value that came from outside is not reported back, so whoever set it is not told of its
    // own change.
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(page.status(), "");

    // A key the store lacked gets its row.
    EXPECT_EQ(page.showStoreValue(settingKey::SNP_LOC, "120"), SettingsTree::NO_ROW);
    EXPECT_NE(rowFor(page.tree(), settingKey::SNP_LOC), SettingsTree::NO_ROW);
    EXPECT_EQ(store[settingKey::SNP_LOC], "120");

    page.select(rowFor(page.tree(), settingKey::GARANTEE_SIZE));
    std::ostringstream log;
    page.editFinished(true, "55", log);
    EXPECT_EQ(told, std::vector<std::string>{"CORE_GARANTEE SIZE=55"});
    // The status names the file because the accepted value is so far only in the store, and a Save
    // is needed to keep it.
    EXPECT_EQ(page.status(), "Took CORE_GARANTEE SIZE = 55 (not saved yet: Save keeps it in " + file + ")");
    page.select(rowFor(page.tree(), "K_P"));
    page.editFinished(false, "9", log);
    EXPECT_EQ(told.size(), 1u) << "a cancelled dialog told a value";

    std::string error;
    ASSERT_TRUE(page.save(error)) << error;
    EXPECT_EQ(page.status(), "Saved in " + file + ".");
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_FALSE(page.save(error));
    // The status repeats the very text that save hands back in error, so the window and the caller
    // give the same reason.
    EXPECT_EQ(page.status(), "Not saved: " + error);
}

} // namespace
