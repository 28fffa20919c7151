// Tests of the settings store: command-line overrides, start-up loading and yes/no settings.
#include "core/config/setting_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

#include "support/scratch.h"

namespace {

using Entries = std::map<std::string, std::string>;

// Runs command lines through settingLoader and compares the stored entries, the echoed text and
// the collected warnings and errors. CommandLine turns a list of words into argc and argv, which
// loadArgs matches against the positional keys or reads as pairs of key and value. The start-up
// tests go through pd_loadSetting, which fills the global store cio from quorlen.conf before the
// arguments override it. They change state shared by the whole process, so their fixture saves it
// first and puts it back afterwards.
const char* const programKeys = "CORE_SNP_CONTIG PATH,CORE_BLAST_CONTIG FILENAME,CORE_SNP_LOC";

// argv as the programs get it: the program name first, then the given arguments.
class CommandLine {
public:
    explicit CommandLine(std::vector<std::string> arguments) : words(std::move(arguments)) {
        // The program name must go in before the pointers are taken, since an insertion moves the
        // strings. It also makes argc 1 when no arguments are given.
        words.insert(words.begin(), "quorlen-cli");
        for (std::string& word : words)
            pointers.push_back(word.data());
        // The closing null follows the rule for argv that argv[argc] is null. argc counts words,
        // so it leaves this entry out.
        pointers.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(words.size()); }
    char** argv() { return pointers.data(); }

private:
    std::vector<std::string> words;
    // These point into the characters of words, so words must not change after construction, and a
    // copied CommandLine would still point at the strings of the original.
    std::vector<char*> pointers;
};

// The copy is independent of the store, so the fixture can also use it to keep the entries of cio
// while a test changes them.
Entries entriesOf(const settingLoader& store) {
    return Entries(store.begin(), store.end());
}

TEST(SettingLoader, PositionalKeysAreTheCommaSeparatedList) {
    EXPECT_EQ(
        settingLoader(programKeys).positionalKeys,
        (std::vector<std::string>{"CORE_SNP_CONTIG PATH", "CORE_BLAST_CONTIG FILENAME", "CORE_SNP_LOC"}));
    // programKeys repeats the list that cio is built with, so a change to that list, even of its
    // order, must be made here too.
    EXPECT_EQ(cio.positionalKeys, settingLoader(programKeys).positionalKeys);
    // An empty list gives no keys at all, not one key with an empty name.
    EXPECT_TRUE(settingLoader("").positionalKeys.empty());
    EXPECT_TRUE(settingLoader("").empty());
}

// A word with a dash waits as the key for the next word, and any other word takes the next
// positional key. With -A -B v, B replaces the waiting A and takes v. In the a.fa case the pair
// leaves the cursor on the first positional key, so b.fa then overwrites a.fa.
TEST(SettingLoader, LoadArgsAppliesPositionalValuesAndKeyValuePairs) {
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        Entries expected;
        // The count includes the program name and ignored words: four arguments echo 5, yet only
        // three "setting" lines follow.
        std::string echo;
    } cases[] = {
        {"no arguments", {}, {}, "argc received:1\n"},
        {"three positional values",
         {"c.fa", "db", "1200"},
         {{"CORE_SNP_CONTIG PATH", "c.fa"}, {"CORE_BLAST_CONTIG FILENAME", "db"}, {"CORE_SNP_LOC", "1200"}},
         "argc received:4\nsetting CORE_SNP_CONTIG PATH=c.fa\nsetting CORE_BLAST_CONTIG FILENAME=db\n"
         "setting CORE_SNP_LOC=1200\n"},
        {"pairs take no positional place",
         {"-CORE_SNP_LOC", "900", "c.fa"},
         {{"CORE_SNP_LOC", "900"}, {"CORE_SNP_CONTIG PATH", "c.fa"}},
         "argc received:4\nsetting CORE_SNP_LOC=900\nsetting CORE_SNP_CONTIG PATH=c.fa\n"},
        {"fourth positional value ignored",
         {"c.fa", "db", "1200", "extra"},
         {{"CORE_SNP_CONTIG PATH", "c.fa"}, {"CORE_BLAST_CONTIG FILENAME", "db"}, {"CORE_SNP_LOC", "1200"}},
         "argc received:5\nsetting CORE_SNP_CONTIG PATH=c.fa\nsetting CORE_BLAST_CONTIG FILENAME=db\n"
         "setting CORE_SNP_LOC=1200\n"},
        {"trailing key without value ignored",
         {"c.fa", "-CORE_GARANTEE SIZE"},
         {{"CORE_SNP_CONTIG PATH", "c.fa"}},
         "argc received:3\nsetting CORE_SNP_CONTIG PATH=c.fa\n"},
        {"a new key replaces a pending one",
         {"-A", "-B", "v"},
         {{"B", "v"}},
         "argc received:4\nsetting B=v\n"},
        {"an argument with a dash is always a key", {"-CORE_SNP_LOC", "-5"}, {}, "argc received:3\n"},
        {"a pair does not move the positional cursor",
         {"-CORE_SNP_CONTIG PATH", "a.fa", "b.fa"},
         {{"CORE_SNP_CONTIG PATH", "b.fa"}},
         "argc received:4\nsetting CORE_SNP_CONTIG PATH=a.fa\nsetting CORE_SNP_CONTIG PATH=b.fa\n"},
        {"an empty argument is a value",
         {""},
         {{"CORE_SNP_CONTIG PATH", ""}},
         "argc received:2\nsetting CORE_SNP_CONTIG PATH=\n"},
    };
    for (const auto& c : cases) {
        settingLoader store(programKeys);
        CommandLine line(c.arguments);
        std::ostringstream echo;
        store.loadArgs(line.argc(), line.argv(), echo);
        EXPECT_EQ(entriesOf(store), c.expected) << c.what;
        EXPECT_EQ(echo.str(), c.echo) << c.what;
    }
}

// An unquoted CORE_GARANTEE SIZE arrives as two words, so SIZE becomes the value of CORE_GARANTEE
// and 100 is left as a fourth positional value. A negative number is an error and does not become
// a waiting key itself: -2.5 gets no "has no value" warning, but the key before it does.
TEST(SettingLoader, ArgumentsThatSetNothingAreNamedAndNegativeNumbersRefused) {
    const std::string negative = " is not a value: an argument that begins with \"-\" names a key, and no "
                                 "position or size is negative";
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> warnings;
        std::vector<std::string> errors;
    } cases[] = {
        {{"c.fa", "db", "1200", "-CORE_GARANTEE", "SIZE", "100"},
         {"100 was not used: quote a key that holds a blank"},
         {}},
        {{"c.fa", "db", "1200", "extra"}, {"extra was not used: at most 3 values go without a key"}, {}},
        {{"c.fa", "db", "-5"}, {}, {"the argument -5" + negative}},
        {{"-CORE_SNP_LOC", "-2.5", "-CORE_GARANTEE SIZE", "-40"},
         {"-CORE_SNP_LOC was not used: it has no value", "-CORE_GARANTEE SIZE was not used: it has no value"},
         {"the argument -2.5" + negative, "the argument -40" + negative}},
        {{"-CORE_SNP_LOC", "-CORE_GARANTEE SIZE", "40", "-CONSOLE_SORT KEY"},
         {"-CORE_SNP_LOC was not used: it has no value", "-CONSOLE_SORT KEY was not used: it has no value"},
         {}},
        {{"c.fa", "-CORE_SNP_LOC", "9", "db"}, {}, {}},
    };
    for (const auto& c : cases) {
        settingLoader store(programKeys);
        CommandLine line(c.arguments);
        std::ostringstream echo;
        store.loadArgs(line.argc(), line.argv(), echo);
        // Whole lists are compared, so the order and number of messages count as well as their
        // wording.
        EXPECT_EQ(store.argumentWarnings, c.warnings) << echo.str();
        EXPECT_EQ(store.argumentErrors, c.errors) << echo.str();
    }
}

// The file text is loaded first because loading without append would wipe values set from the
// command line. CORE_QUERY NAME is neither in the file nor a positional key, so a pair can create
// any key.
TEST(SettingLoader, CommandLineValuesReplaceLoadedOnesAndCreateMissingKeys) {
    settingLoader store(programKeys);
    std::istringstream file("CORE_SNP_LOC=250\nCORE_GARANTEE SIZE=40\nCORE_SNP_CONTIG PATH=old.fa\n");
    store.loadStream(file, false);
    CommandLine line({"new.fa", "-CORE_SNP_LOC", "900", "-CORE_QUERY NAME", "q1"});
    std::ostringstream echo;
    store.loadArgs(line.argc(), line.argv(), echo);
    EXPECT_EQ(entriesOf(store), (Entries{{"CORE_SNP_LOC", "900"},
                                         {"CORE_GARANTEE SIZE", "40"},
                                         {"CORE_SNP_CONTIG PATH", "new.fa"},
                                         {"CORE_QUERY NAME", "q1"}}));
}

// Runs in a fresh working directory with the global store and standard output set aside.
class SettingStartUp : public ::testing::Test {
protected:
    // The directory is noted before it is changed. The move matters because the tests write
    // quorlen.conf under a relative name and pd_loadSetting has to find it there.
    void SetUp() override {
        savedDirectory = std::filesystem::current_path();
        std::filesystem::current_path(scratch.path());
        savedSettings = entriesOf(cio);
        // rdbuf installs the new buffer and returns the old one, which TearDown needs.
        savedOutput = std::cout.rdbuf(output.rdbuf());
    }
    // std::cout must get its own buffer back before output is destroyed with the fixture, or it
    // would write into freed memory. Clearing cio before the insertion removes keys that the test
    // added.
    void TearDown() override {
        std::cout.rdbuf(savedOutput);
        cio.clear();
        cio.insert(savedSettings.begin(), savedSettings.end());
        std::filesystem::current_path(savedDirectory);
    }

    ScratchDir scratch{"settings"};
    std::filesystem::path savedDirectory;
    Entries savedSettings;
    std::ostringstream output;
    std::streambuf* savedOutput = nullptr;
};

TEST_F(SettingStartUp, LoadsQuorlenConfThenTheCommandLine) {
    writeFile("quorlen.conf", "//Created by ConfigIO\nCORE_SNP_LOC=250\nCORE_BLAST_BIN PATH=/usr/bin\n");
    // This entry must be gone afterwards, since start-up replaces the contents of cio instead of
    // adding to them.
    cio.setVal("LEFT OVER", "x");
    CommandLine line({"c.fa", "-CORE_SNP_LOC", "900"});
    pd_loadSetting(line.argc(), line.argv());
    EXPECT_EQ(entriesOf(cio), (Entries{{"CORE_SNP_LOC", "900"},
                                       {"CORE_BLAST_BIN PATH", "/usr/bin"},
                                       {"CORE_SNP_CONTIG PATH", "c.fa"}}));
    EXPECT_EQ(output.str(), "argc received:4\nsetting CORE_SNP_CONTIG PATH=c.fa\nsetting CORE_SNP_LOC=900\n");
}

// The count is echoed even when there is nothing to set.
TEST_F(SettingStartUp, NoArgumentsKeepTheFileSettings) {
    writeFile("quorlen.conf", "CORE_SNP_LOC=250\n");
    CommandLine line({});
    pd_loadSetting(line.argc(), line.argv());
    EXPECT_EQ(entriesOf(cio), (Entries{{"CORE_SNP_LOC", "250"}}));
    EXPECT_EQ(output.str(), "argc received:1\n");
}

// The store is emptied although there is no file to read, so LEFT OVER goes here too. The last
// check reads a key that was never set and gets the empty default.
TEST_F(SettingStartUp, MissingFileLeavesOnlyTheCommandLine) {
    cio.setVal("LEFT OVER", "x");
    CommandLine line({"-CORE_GARANTEE SIZE", "40"});
    pd_loadSetting(line.argc(), line.argv());
    EXPECT_EQ(entriesOf(cio), (Entries{{"CORE_GARANTEE SIZE", "40"}}));
    EXPECT_EQ(cio["CORE_SNP_LOC"], "");
}

// The comparison is exact: neither small letters nor a blank at the end are forgiven. A key that
// is not in the store reads as off.
TEST_F(SettingStartUp, OnlyTheExactTextYesTurnsASettingOn) {
    const struct {
        const char* value;
        bool on;
    } cases[] = {{"YES", true}, {"yes", false}, {"1", false}, {"YES ", false}, {"Yes", false}, {"", false}};
    for (const auto& c : cases) {
        cio.setVal("CONSOLE_SHOW PROGRESS", c.value);
        EXPECT_EQ(settingIsOn("CONSOLE_SHOW PROGRESS"), c.on) << "value \"" << c.value << "\"";
    }
    EXPECT_FALSE(settingIsOn("CONSOLE_SHOW NOTHING SUCH"));
}

} // namespace
