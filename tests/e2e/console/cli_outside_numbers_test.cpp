// quorlen-cli end to end with a plug-in that answers numbers beyond int's range, and a huge per-base list.
#include <gtest/gtest.h>

#include <string>

#include "support/workdir.h"

namespace {

TEST(CliOutsideNumbers, AnswersBeyondIntRangeGoThroughClamped) {
    const struct {
        const char* name;
        // Shell lines that write answer.txt, which the plug-in then hands over as its answer.
        const char* answer;
        const char* singleRowEnd;
        const char* bestRowStart;
    } cases[] = {
        {"short list", "printf 'THREEPRIME=1E152\\nBASEHITS=3,3,7,1E152\\n' > answer.txt",
         "\t.3.3.7.2147483647", "2.1474836e+09(1e+152,1e+152)\t"},
        // 8.4 million values of six characters: a 50 MB line.
        {"50 MB list",
         "{ printf 'THREEPRIME=-1E152\\nBASEHITS='; yes 1E152 | head -n 8400000 | paste -sd, -; } > "
         "answer.txt",
         "\t.2147483647.2147483647.2147483647", "-2.1474836e+09(-1e+152,-1e+152)\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkdir work;
        work.setSetting("PRIMER_NUM_RETURN", "1", "primer3.conf");
        work.setSetting("CORE_PLUGIN_SCORER_CMD", "cp answer.txt plugin/temp/scores.out");
        work.setSetting("CORE_PLUGIN_SCORER_METHOD", "");
        ASSERT_EQ(work.run(c.answer).exitStatus, 0);
        // Lines cut short, so the test holds no copy of the huge rows; the status goes to standard error.
        ProgramRun run = work.run("{ bin/quorlen-cli; echo \"cli status $?\" >&2; } | cut -c1-200");
        ASSERT_NE(run.err.find("cli status 0\n"), std::string::npos) << run.err.substr(0, 4000);
        EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err.substr(0, 4000);
        EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err.substr(0, 4000);
        for (const char* table : {"\nLEFT TABLE\n", "\nRIGHT TABLE\n"}) {
            std::string::size_type at = run.out.find(table);
            ASSERT_NE(at, std::string::npos) << table;
            std::string::size_type row = run.out.find("\n\n", at) + 2;
            std::string line = run.out.substr(row, run.out.find('\n', row) - row);
            EXPECT_NE(line.find(c.singleRowEnd), std::string::npos) << table << line;
        }
        std::string::size_type best = run.out.find("\nBEST-PAIRED TABLE\n");
        ASSERT_NE(best, std::string::npos);
        EXPECT_NE(run.out.find(std::string("\n") + c.bestRowStart, best), std::string::npos)
            << run.out.substr(best);
    }
}

} // namespace
