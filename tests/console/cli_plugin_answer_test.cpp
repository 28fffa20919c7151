// quorlen-cli end to end on phage lambda with a scorer plug-in cut short after its first answers: a later
// answer that lacks the sort or the hit-bar key its first answer held fails the run, naming the primer, the
// key and the answer file, while a key the plug-in never answers stays the first answer's warning.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/workdir.h"

namespace {

// The shipped plug-in whose answers, from the third on, lose the lines of one key, as a plug-in cut short
// would leave them (it still exits 0).
void cutShortFromTheThirdAnswer(TempWorkdir& work, const std::string& key) {
    work.writeFile("cut-scorer.sh",
                   "#!/bin/sh\n"
                   "n=$(cat calls 2>/dev/null || echo 0); n=$((n + 1)); echo $n > calls\n"
                   "bin/quorlen-scorer \"$@\" || exit\n"
                   "[ $n -lt 3 ] || { grep -v '^" +
                       key + "=' plugin/temp/scores.out > cut; mv cut plugin/temp/scores.out; }\n");
    ASSERT_EQ(work.run("chmod +x cut-scorer.sh").exitStatus, 0);
    work.setSetting("CORE_PLUGIN_SCORER_CMD", "./cut-scorer.sh");
}

TEST(CliPluginAnswer, ALaterAnswerWithoutAKeyTheFirstHeldFailsTheRunNamingPrimerKeyAndFile) {
    const struct {
        const char* key;
        const char* part;
    } cases[] = {
        {"THREEPRIME", "the sort key (CONSOLE_SORT KEY) the run ranks by"},
        {"BASEHITS", "the hit-bar key (CONSOLE_HITBAR KEY) the hit bars are drawn by"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        TempWorkdir work;
        cutShortFromTheThirdAnswer(work, c.key);
        const ProgramRun run = work.run("bin/quorlen-cli");
        EXPECT_EQ(run.exitStatus, 1) << run.err;
        const std::regex primer("quorlen-cli: the scorer plug-in's answer for primer [LR][0-9]+ [ACGT]+ "
                                "\\(plugin/temp/scores\\.out\\) holds no ");
        EXPECT_TRUE(std::regex_search(run.err, primer)) << run.err;
        EXPECT_NE(run.err.find(std::string(" holds no \"") + c.key + "\", " + c.part +
                               ", which its first answer held (was the plug-in cut short?); it answered "),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.out.find("BEST-PAIRED TABLE"), std::string::npos);
    }
}

TEST(CliPluginAnswer, AKeyNoAnswerHoldsIsTheFirstAnswersWarningNotAFailure) {
    TempWorkdir work;
    cutShortFromTheThirdAnswer(work, "THREEPRIME");
    work.setSetting("CONSOLE_SORT KEY", "THREEPRIMEX");
    const ProgramRun run = work.run("bin/quorlen-cli");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("warning: the scorer plug-in answers no Sort key \"THREEPRIMEX\""),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("BEST-PAIRED TABLE"), std::string::npos);
}

} // namespace
