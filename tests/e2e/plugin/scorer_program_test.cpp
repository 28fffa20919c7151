// quorlen-scorer run as the pipeline runs it: in a working directory with quorlen.conf and
// plugin/temp/hits.in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "core/config/config_io.h"
#include "core/system/shell_command.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

// Runs the built scorer program on files in a scratch folder and judges it by its exit status, its
// standard error and the answer file it leaves. SetUp writes working settings; a test then places
// hits.in and calls run, and only after that does err() have an err.txt to read. The failure test
// swaps the settings and hits for each of its cases within one folder.
class ScorerProgram : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "plugin" / "temp");
        write("quorlen.conf",
              "CORE_PLUGIN_SCORER_CMD=quorlen-scorer\nCORE_PLUGIN_TEMP OUT=plugin/temp/answer.out\n");
    }

    void write(const std::string& name, const std::string& text) { writeFile(dir / name, text); }

    // The method text goes to the shell unquoted, so blanks split it into separate arguments and
    // an empty string passes none. The cd comes first, which puts err.txt in the scratch folder
    // but outside plugin/temp, where the files are counted; each run overwrites it.
    CommandResult run(const std::string& method) {
        return runShellCommand("cd " + shellQuote(dir.string()) + " && " +
                                   shellQuote(QUORLEN_BIN_DIR "/quorlen-scorer") + " " + method +
                                   " 2> err.txt",
                               "quorlen-scorer");
    }
    std::string err() { return readFile(dir / "err.txt"); }

    // Must stay declared before dir, whose initialiser reads scratch.path().
    ScratchDir scratch{"quorlen-scorer-test"};
    const fs::path dir{scratch.path()};
};

} // namespace

TEST_F(ScorerProgram, WritesTheAnswerNamedInTheSettings) {
    write("plugin/temp/hits.in", "acgt\n-cgt\nac\n");
    CommandResult result = run("THREEPRIME:0:1.3 GAPONLY:1.25:0");
    ASSERT_TRUE(result.ok()) << result.failure << "\n" << err();
    EXPECT_EQ(err(), "");

    configIO<std::string, std::string> answer("", "");
    answer.loadFile((dir / "plugin/temp/answer.out").string(), false);
    // HITS, BASEHITS and one score for each of the two methods.
    EXPECT_EQ(answer.size(), 4u);
    EXPECT_EQ(answer["HITS"], "3");
    // A line of hits.in starts at the 3' end, so acgt counts 1,1,1,1, -cgt counts 0,1,1,1 and ac
    // counts 1,1, which add up to 2,3,2,2.
    EXPECT_EQ(answer["BASEHITS"], "2,3,2,2");
    // Only the one 3' gap, weighed 1.25^4.
    EXPECT_EQ(answer["GAPONLY"], "-2.44140625");
    EXPECT_GT(std::atof(answer["THREEPRIME"].c_str()), 0.0);
    // Nothing but the input and the answer is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "plugin/temp"), fs::directory_iterator()), 2);
}

TEST_F(ScorerProgram, AnEmptyHitsFileStillGetsAnAnswer) {
    write("plugin/temp/hits.in", "");
    write("plugin/temp/answer.out", "HITS=7\nOLD=1\n");
    ASSERT_TRUE(run("").ok()) << err();
    // The earlier answer is replaced as a whole, not merged into.
    configIO<std::string, std::string> answer("", "");
    answer.loadFile((dir / "plugin/temp/answer.out").string(), false);
    // Without a method there are no scores, so just HITS and BASEHITS remain and OLD is gone.
    EXPECT_EQ(answer.size(), 2u);
    EXPECT_EQ(answer["HITS"], "0");
    EXPECT_EQ(answer.count("BASEHITS"), 1u);
}

TEST_F(ScorerProgram, FailsWithOneLineNamingTheFault) {
    struct failureCase {
        const char* what;
        const char* settings; // quorlen.conf, or null for none
        bool withHits;
        const char* method;
        const char* named; // what the message must name
    };
    const failureCase cases[] = {
        {"no hits file", "CORE_PLUGIN_TEMP OUT=plugin/temp/answer.out\n", false, "A:0:1",
         "plugin/temp/hits.in"},
        {"no settings file", nullptr, true, "A:0:1", "quorlen.conf"},
        {"no answer setting", "CORE_PLUGIN_TEMP_OUT=x\n", true, "A:0:1", "CORE_PLUGIN_TEMP OUT"},
        {"too few fields", "CORE_PLUGIN_TEMP OUT=plugin/temp/answer.out\n", true, "A:0:1 X:1", "X:1"},
        {"not numbers", "CORE_PLUGIN_TEMP OUT=plugin/temp/answer.out\n", true, "X:a:b", "X:a:b"},
        {"answer folder missing", "CORE_PLUGIN_TEMP OUT=nowhere/answer.out\n", true, "A:0:1",
         "nowhere/answer.out"},
    };
    for (const failureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so what SetUp or the case before wrote has to go first, or a
        // case meant to lack a file would find it.
        fs::remove(dir / "quorlen.conf");
        fs::remove(dir / "plugin/temp/hits.in");
        if (c.settings)
            write("quorlen.conf", c.settings);
        if (c.withHits)
            write("plugin/temp/hits.in", "acgt\n");
        CommandResult result = run(c.method);
        EXPECT_NE(result.exitStatus, 0);
        std::string message = err();
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        // A failed run leaves no partial answer, even for "A:0:1 X:1", where a valid method
        // precedes the faulty one.
        EXPECT_FALSE(fs::exists(dir / "plugin/temp/answer.out"));
    }
}
