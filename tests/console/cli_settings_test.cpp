// quorlen-cli end to end on settings as users write them: blanks at a value's end, Windows line ends, a
// byte-order mark, yes/no values, negative numbers, a settings folder, and sizes that cannot work together.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/result_tables.h"
#include "support/workdir.h"

namespace {

// Runs the program through a shell in a temporary working directory, with settings or arguments
// altered per case, and checks exit status, standard error and standard output together. The first
// test walks a table that runs from stray blanks and line ends to sizes that clash, and pins the
// wording of warnings and refusals. The second takes the numbers out of two such refusals and
// feeds them back in, so it depends on the wording the first one pins.
const char* const CLI = "bin/quorlen-cli";

// An empty part is found at position 0 of any text, so a row with an empty outputPart asks nothing
// of standard output.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(CliSettings, ValuesAreReadAsMeantOrRefusedWithTheirReason) {
    // The last two rows' sizes follow from a half-width h, whose pair encloses 2h + 1 bases. With
    // h = 200 that is 401, and 18 more on both sides make 437, above the range's end of 290. The
    // advice allows 50 bases a side: 2 * 94 + 1 + 100 = 289 fits 290, while 95 would need 291. In
    // a window of 120, 100 + 25 is too much, and 69 + 50 + 1 just fits.
    const struct {
        const char* what;
        const char* prepare; // shell lines run in the working directory first
        const char* arguments;
        int exitStatus;
        const char* errorPart;     // must appear on standard error; empty: nothing but the run's notes
        const char* outputPart;    // must appear on standard output
        // Exit status 1 does not imply this: the unreadable contig fails the run after the banner,
        // so its row keeps the default.
        bool beforeBanner = false; // refused before the run begins
    } cases[] = {
        {"a blank after a key's value",
         "sed -i 's/^CONSOLE_SORT KEY=.*/CONSOLE_SORT KEY=THREEPRIME /' quorlen.conf", "", 0,
         "warning: the blanks at the end of setting \"CONSOLE_SORT KEY\" were dropped: its value is "
         "\"THREEPRIME\"",
         "Every table is ranked by THREEPRIME"},
        {"Windows line ends", "sed -i 's/$/\\r/' quorlen.conf primer3.conf", "", 0, "",
         "Every table is ranked by THREEPRIME"},
        {"a byte-order mark", "printf '\\357\\273\\277' | cat - quorlen.conf > q && mv q quorlen.conf", "", 0,
         "", "Every table is ranked by THREEPRIME"},
        {"a yes/no value that is neither", "", "'-CORE_PCR_RANK BY PRODUCTS' yes", 0,
         "warning: setting \"CORE_PCR_RANK BY PRODUCTS\" is \"yes\", neither YES nor NO: it counts as NO",
         "BEST-PAIRED"},
        {"a negative position", "", "db/lambda.fa lambda.fa -5", 1,
         "quorlen-cli: the argument -5 is not a value: an argument that begins with \"-\" names a key, and "
         "no "
         "position or size is negative\n",
         "", true},
        {"a settings folder", "mv quorlen.conf settings && mkdir quorlen.conf", "", 1,
         "quorlen-cli: warning: no readable quorlen.conf in the working directory (it is a folder); only the "
         "command line's settings apply\n",
         "", true},
        {"a contig path with blanks around it", "", "'-CORE_SNP_CONTIG PATH' ' db/lambda.fa '", 1,
         "warning: the blanks at the end of setting \"CORE_SNP_CONTIG PATH\" were dropped: its value is \" "
         "db/lambda.fa\"\nquorlen-cli: cannot read the contig ' db/lambda.fa': No such file or directory\n",
         ""},
        {"a half-width with a blank inside", "", "'-CORE_GARANTEE SIZE' '4 0'", 1,
         "quorlen-cli: half-width '4 0' (CORE_GARANTEE SIZE) is not a whole number: write digits only\n", "",
         true},
        {"no room for a primer beside the half-width", "",
         "'-CORE_GARANTEE SIZE' 100 -CORE_PRIMER3_SIZEFED 120", 1,
         "quorlen-cli: the half-width 100 (CORE_GARANTEE SIZE) leaves no room for a primer of up to 25 bases "
         "(PRIMER_MAX_SIZE in primer3.conf) in the window half-size 120 (CORE_PRIMER3_SIZEFED): make "
         "CORE_GARANTEE SIZE at most 69, or let PRIMER_PRODUCT_SIZE_RANGE reach 301 bases and make "
         "CORE_PRIMER3_SIZEFED at least 151 (so that Primer3 can choose each primer among 50 bases)\n",
         "", true},
        {"a product size range too short for the half-width", "", "'-CORE_GARANTEE SIZE' 200", 1,
         "quorlen-cli: the half-width 200 (CORE_GARANTEE SIZE) needs products of at least 437 bases (the 401 "
         "bases every pair encloses and a primer of at least 18 bases, PRIMER_MIN_SIZE, on each side), but "
         "the "
         "product size range 90-290 (PRIMER_PRODUCT_SIZE_RANGE in primer3.conf) ends at 290: make "
         "CORE_GARANTEE SIZE at most 94, or let PRIMER_PRODUCT_SIZE_RANGE reach 501 bases and make "
         "CORE_PRIMER3_SIZEFED at least 251 (so that Primer3 can choose each primer among 50 bases)\n",
         "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew per case, because prepare may rewrite or move quorlen.conf and would otherwise
        // alter the runs of later rows.
        TempWorkdir work;
        if (*c.prepare) {
            // A failed preparation ends the whole test, later rows included, since ASSERT returns
            // from the test body.
            ASSERT_EQ(work.run(c.prepare).exitStatus, 0);
        }
        // The shell splits the arguments, so a row's quotes keep a key with a blank in one piece.
        const ProgramRun run = work.run(std::string(CLI) + " " + c.arguments);
        EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
        if (*c.errorPart) {
            EXPECT_TRUE(contains(run.err, c.errorPart)) << run.err;
        } else {
            EXPECT_FALSE(contains(run.err, "warning")) << run.err;
        }
        EXPECT_TRUE(contains(run.out, c.outputPart)) << run.out.substr(0, 2000);
        EXPECT_EQ(contains(run.out, "+  Quorlen"), !c.beforeBanner) << run.out.substr(0, 2000);
    }
}

// Each piece of the advice for a half-width too wide, followed as it is written, gives a run with pairs.
TEST(CliSettings, FollowingTheAdviceForAHalfWidthTooWideGivesPairs) {
    const struct {
        const char* what;
        const char* arguments;
    } cases[] = {
        {"a product size range too short", "'-CORE_GARANTEE SIZE' 200"},
        {"no room beside the half-width", "'-CORE_GARANTEE SIZE' 100 -CORE_PRIMER3_SIZEFED 120"},
    };
    // Group 1 of these three patterns is the number to feed back. For the half-width 200 they
    // yield 94, 501 and 251; for 100 in a window of 120 they yield 69, 301 and 151.
    const std::regex marginAdvice("make CORE_GARANTEE SIZE at most (\\d+)");
    const std::regex rangeAdvice("let PRIMER_PRODUCT_SIZE_RANGE reach (\\d+) bases");
    const std::regex windowAdvice("make CORE_PRIMER3_SIZEFED at least (\\d+)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkdir work;
        const ProgramRun refused = work.run(std::string(CLI) + " " + c.arguments);
        ASSERT_EQ(refused.exitStatus, 1) << refused.err;
        // The matches point into refused.err rather than copy it, so refused must outlive their
        // last use below.
        std::smatch margin, range, window;
        ASSERT_TRUE(std::regex_search(refused.err, margin, marginAdvice)) << refused.err;
        ASSERT_TRUE(std::regex_search(refused.err, range, rangeAdvice)) << refused.err;
        ASSERT_TRUE(std::regex_search(refused.err, window, windowAdvice)) << refused.err;

        // The smaller half-width, the window as it was.
        const ProgramRun narrower =
            work.run(std::string(CLI) + " " + c.arguments + " '-CORE_GARANTEE SIZE' " + margin.str(1));
        // The half-width now stands twice on the command line, and the first was just refused, so
        // success also shows that the later one counts.
        EXPECT_EQ(narrower.exitStatus, 0) << narrower.err;
        EXPECT_FALSE(tableRows(narrower.out, "ORIGINALLY-PAIRED TABLE").empty()) << narrower.err;

        // The half-width as it was, in a longer product size range and a wider window.
        work.setSetting("PRIMER_PRODUCT_SIZE_RANGE", "90-" + range.str(1), "primer3.conf");
        // Needs the longer range set above: a half-width of 200 with 50 bases a side takes 401 +
        // 100 = 501 bases.
        const ProgramRun wider =
            work.run(std::string(CLI) + " " + c.arguments + " -CORE_PRIMER3_SIZEFED " + window.str(1));
        EXPECT_EQ(wider.exitStatus, 0) << wider.err;
        EXPECT_FALSE(tableRows(wider.out, "ORIGINALLY-PAIRED TABLE").empty()) << wider.err;
    }
}

} // namespace
