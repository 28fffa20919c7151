// Tests of the key/value text format: parsing, loading, saving and dumping.
#include "core/config/config_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "support/scratch.h"

namespace {

using Entries = std::map<std::string, std::string>;

// Drives configIO with text held in memory and with files in a scratch folder, then compares the
// stored entries or the written bytes. Store fills the map through setVal, feeds text to
// loadStream and copies the result into a std::map, so a comparison does not depend on the order
// in which the store iterates. File tests mostly save from one store and load into another, so
// that what they compare has really passed through the file.
struct Store : configIO<std::string, std::string> {
    // The empty second argument names no file to load. The default is a visible word, so it would
    // show in the compared entries if it ever leaked into a stored value.
    explicit Store(const Entries& entries = {}) : configIO<std::string, std::string>("default", "") {
        for (const auto& entry : entries)
            setVal(entry.first, entry.second);
    }
    void load(const std::string& text, bool append = false) {
        std::istringstream in(text);
        loadStream(in, append);
    }
    Entries entries() const { return Entries(begin(), end()); }
};

// A line with a key splits at its first run of =, and a line without one is joined to the value of
// the latest key line. So A=1, |->|2 and 3 give 123, and in "later line wins" the 4 joins the
// second A, giving 34, although B was read in between.
TEST(ConfigIO, ParsesEveryKindOfLine) {
    const struct {
        const char* what;
        std::string text;
        Entries expected;
    } cases[] = {
        {"continuation and bare line append", "A=1\n|->|2\n3\n", {{"A", "123"}}},
        {"plain pair", "CORE_SNP_LOC=250\n", {{"CORE_SNP_LOC", "250"}}},
        {"key with empty value", "X=\n", {{"X", ""}}},
        {"runs of = are one separator", "X==a=b\n", {{"X", "a=b"}}},
        {"trailing = is lost", "X=a==\n", {{"X", "a"}}},
        {"blanks kept on both sides", "CORE_BLAST_BIN PATH = /bin \n", {{"CORE_BLAST_BIN PATH ", " /bin "}}},
        {"header, comments and empty lines", "//Created by ConfigIO\n\nA=1\n//B=2\n\n", {{"A", "1"}}},
        {"continuations before any key", "|->|x\nloose\nA=1\n", {{"A", "1"}}},
        {"line of only =", "===\nA=1\n=\n", {{"A", "1"}}},
        {"a Windows line end is a line end", "A=1\r\nB=2\r\n", {{"A", "1"}, {"B", "2"}}},
        {"a byte-order mark at the start is skipped",
         "\xEF\xBB\xBF"
         "A=1\nB=2\n",
         {{"A", "1"}, {"B", "2"}}},
        {"a byte-order mark elsewhere is text",
         "A=1\n\xEF\xBB\xBF"
         "B=2\n",
         {{"A", "1"},
          {"\xEF\xBB\xBF"
           "B",
           "2"}}},
        {"= only in front appends", "A=1\n==tail\n", {{"A", "1tail"}}},
        {"= around one token makes a key", "A=1\n==X==\nmore\n", {{"A", "1"}, {"X", "more"}}},
        {"continuation is taken raw", "A=x\n|->|=y\n|->|\n", {{"A", "x=y"}}},
        {"later line wins", "A=1\nB=2\nA=3\n|->|4\n", {{"A", "34"}, {"B", "2"}}},
        {"last line without line end", "A=1\nB=2", {{"A", "1"}, {"B", "2"}}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) {
        // A new store for each case keeps entries of the case before out of the comparison.
        Store store;
        store.load(c.text);
        EXPECT_EQ(store.entries(), c.expected) << c.what;
    }
}

// The rest of a cut line is read as a line of its own. "A=" with 5000 v makes 5002 characters:
// four pieces of 1023 and one of 910, and the pieces after the first hold no = and so join A
// again. A rest of "C=3" becomes a key instead. The long comment leaves 479 characters, which have
// no earlier key to join.
TEST(ConfigIO, OverLongLinesAreReadOnAs1023CharacterPieces) {
    const std::string full(1021, 'x'); // "A=" plus this is exactly 1023 characters
    const struct {
        const char* what;
        std::string text;
        Entries expected;
    } cases[] = {
        {"exactly 1023 characters", "A=" + full + "\nB=2\n", {{"A", full}, {"B", "2"}}},
        {"one character more", "A=" + full + "y\nB=2\n", {{"A", full + "y"}, {"B", "2"}}},
        {"long value without =",
         "A=" + std::string(5000, 'v') + "\nB=2\n",
         {{"A", std::string(5000, 'v')}, {"B", "2"}}},
        {"rest holding = is a key line", "A=" + full + "C=3\nB=2\n", {{"A", full}, {"B", "2"}, {"C", "3"}}},
        {"over-long last line without line end",
         "B=2\nA=" + std::string(3000, 'v'),
         {{"A", std::string(3000, 'v')}, {"B", "2"}}},
        {"over-long comment", "//" + std::string(1500, 'c') + "\nB=2\n", {{"B", "2"}}},
    };
    for (const auto& c : cases) {
        Store store;
        store.load(c.text);
        EXPECT_EQ(store.entries(), c.expected) << c.what;
    }
}

// Appending still overwrites a key that the text names: A goes from 0 to 2 while OLD stays.
// Replacing drops OLD because the text does not mention it.
TEST(ConfigIO, AppendKeepsEntriesAndReplaceForgetsThem) {
    Store appended(Entries{{"OLD", "1"}, {"A", "0"}});
    appended.load("A=2\n", true);
    EXPECT_EQ(appended.entries(), (Entries{{"OLD", "1"}, {"A", "2"}}));

    Store replaced(Entries{{"OLD", "1"}, {"A", "0"}});
    replaced.load("A=2\n", false);
    EXPECT_EQ(replaced.entries(), (Entries{{"A", "2"}}));
}

// A is in the store, but no line of this load set it, so neither the continuation nor the loose
// line has a value to join and both are dropped.
TEST(ConfigIO, ContinuationNeedsAKeyLineOfTheSameLoad) {
    Store store(Entries{{"A", "1"}});
    store.load("|->|x\nloose\n", true);
    EXPECT_EQ(store.entries(), (Entries{{"A", "1"}}));
}

// Byte order puts capitals before small letters, so Z (90) comes before b (98). A key with an
// empty value is still written, as "E=".
TEST(ConfigIO, DumpWritesKeysInByteOrder) {
    Store store(Entries{{"b", "lower"},
                        {"CORE_BLAST_CONTIG FILENAME", "db"},
                        {"CORE_BLAST_BIN PATH", "/usr/bin"},
                        {"Z", "upper"},
                        {"E", ""}});
    std::ostringstream out;
    store.dump(out);
    EXPECT_EQ(out.str(),
              "CORE_BLAST_BIN PATH=/usr/bin\nCORE_BLAST_CONTIG FILENAME=db\nE=\nZ=upper\nb=lower\n");
}

// GoogleTest builds a new fixture object for each test, so each test has a ScratchDir of its own.
class ConfigIOFile : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return scratch.file(name); }

    ScratchDir scratch{"configio"};
};

TEST_F(ConfigIOFile, SaveAndLoadGiveBackTheSameMap) {
    // These values survive because only the first run of = separates, and because // starts a
    // comment only at the beginning of a line, where the key stands here.
    const Entries entries{{"CORE_SNP_CONTIG PATH", "data/c.fa"},
                          {"EMPTY", ""},
                          {"WITH BLANK", "a=b c"},
                          {"SLASHES", "//not a comment"}};
    Store saved(entries);
    saved.saveFile(path("round.conf"), false, false);
    EXPECT_EQ(saved.fileName, path("round.conf"));

    // STALE must be gone after the load, which shows that loading without append replaces the
    // entries.
    Store loaded(Entries{{"STALE", "x"}});
    loaded.loadFile(path("round.conf"), false);
    EXPECT_EQ(loaded.entries(), entries);
    EXPECT_EQ(loaded.fileName, path("round.conf"));
}

// Values are written without escaping, so the parser applies its line rules to them. A line break
// in "one\ntwo" leaves a bare second line that is joined without the break, while "one\nk2=v"
// turns into two keys. The \r of "dos\r" meets the line end written after it and is read as part
// of a Windows line end.
TEST_F(ConfigIOFile, ValuesTheFormatCannotHoldChangeOnTheWayBack) {
    const struct {
        const char* value;
        Entries readBack;
    } cases[] = {
        {"a==b", {{"K", "a=b"}}},        {"end=", {{"K", "end"}}},
        {"one\ntwo", {{"K", "onetwo"}}}, {"one\nk2=v", {{"K", "one"}, {"k2", "v"}}},
        {"dos\r", {{"K", "dos"}}},
    };
    for (const auto& c : cases) {
        Store saved(Entries{{"K", c.value}});
        // Saving without append replaces what the previous case left under the same name.
        saved.saveFile(path("lossy.conf"), false, false);
        Store loaded;
        loaded.loadFile(path("lossy.conf"), false);
        EXPECT_EQ(loaded.entries(), c.readBack) << "value \"" << c.value << "\"";
    }
}

// The three saves build on each other's file, so their order matters. The second adds the entries
// again below the first ones, and the third starts the file afresh, without a header.
TEST_F(ConfigIOFile, SaveWritesTheHeaderOnRequestAndAppendsOnRequest) {
    Store store(Entries{{"B", "2"}, {"A", "1"}});
    store.saveFile(path("out.conf"), false, true);
    EXPECT_EQ(readFile(path("out.conf")), "//Created by ConfigIO\nA=1\nB=2\n");

    store.saveFile(path("out.conf"), true, false);
    EXPECT_EQ(readFile(path("out.conf")), "//Created by ConfigIO\nA=1\nB=2\nA=1\nB=2\n");

    store.saveFile(path("out.conf"), false, false);
    EXPECT_EQ(readFile(path("out.conf")), "A=1\nB=2\n");
}

// A load that replaces empties the store even when the file cannot be read, so afterwards a
// missing file looks the same as an empty one. With append the old entries stay.
TEST_F(ConfigIOFile, UnreadableFileReadsAsEmpty) {
    Store replaced(Entries{{"A", "1"}});
    replaced.loadFile(path("missing.conf"), false);
    EXPECT_TRUE(replaced.empty());

    Store appended(Entries{{"A", "1"}});
    appended.loadFile(path("missing.conf"), true);
    EXPECT_EQ(appended.entries(), (Entries{{"A", "1"}}));
}

// An empty name leaves both the entries and fileName alone, even with append off, where a missing
// file would have emptied the store.
TEST_F(ConfigIOFile, EmptyFileNameDoesNothing) {
    Store store(Entries{{"A", "1"}});
    store.fileName = "kept";
    store.loadFile("", false);
    store.saveFile("", false, true);
    EXPECT_EQ(store.entries(), (Entries{{"A", "1"}}));
    EXPECT_EQ(store.fileName, "kept");
}

// The missing folders are not created on the way, and the entries in memory stay as they were.
TEST_F(ConfigIOFile, UnwritableFileIsSilentlyNotWritten) {
    Store store(Entries{{"A", "1"}});
    store.saveFile(path("no/such/dir.conf"), false, false);
    EXPECT_FALSE(std::filesystem::exists(path("no/such/dir.conf")));
    EXPECT_EQ(store.entries(), (Entries{{"A", "1"}}));
}

TEST_F(ConfigIOFile, CheckedSaveWritesTheWholeStoreAndReadsBack) {
    const Entries entries{{"CORE_BLAST_BIN PATH", "/usr/bin"}, {"EMPTY", ""}, {"K_Q", "5"}};
    // The old entry must vanish: a checked save replaces the contents and writes no header.
    writeFile(path("checked.conf"), "OLD=entry that goes\n");
    Store saved(entries);
    std::string error;
    ASSERT_TRUE(saved.saveFileChecked(path("checked.conf"), error)) << error;
    EXPECT_EQ(saved.fileName, path("checked.conf"));
    EXPECT_EQ(readFile(path("checked.conf")), "CORE_BLAST_BIN PATH=/usr/bin\nEMPTY=\nK_Q=5\n");

    Store loaded;
    loaded.loadFile(path("checked.conf"), false);
    EXPECT_EQ(loaded.entries(), entries);
}

// An empty name counts as a failure here, while saveFile passes over it. The parts are searched
// for separately, so the words between them may change.
TEST_F(ConfigIOFile, CheckedSaveReportsWhatWentWrong) {
    const struct {
        std::string fileName;
        std::vector<std::string> reasonParts;
    } cases[] = {
        {path("no/such/dir.conf"), {"'" + path("no/such/dir.conf") + "'", "No such file or directory"}},
        {"", {"no file name"}},
    };
    for (const auto& c : cases) {
        Store store(Entries{{"A", "1"}});
        std::string error;
        EXPECT_FALSE(store.saveFileChecked(c.fileName, error)) << c.fileName;
        for (const std::string& part : c.reasonParts)
            EXPECT_NE(error.find(part), std::string::npos) << error;
    }
}

// The first argument is the default, which the missing key C reads back, and the second is the
// file to load.
TEST_F(ConfigIOFile, ConstructorLoadsANamedFileAtOnce) {
    writeFile(path("start.conf"), "A=1\nB=2\n");
    configIO<std::string, std::string> store("", path("start.conf"));
    EXPECT_EQ(Entries(store.begin(), store.end()), (Entries{{"A", "1"}, {"B", "2"}}));
    EXPECT_EQ(store.fileName, path("start.conf"));
    EXPECT_EQ(store["C"], "");
}

} // namespace
