// quorlen-cli end to end on settings as users write them: blanks at a value's end, Windows line ends, a
// byte-order mark, yes/no values, negative numbers, a settings folder, and sizes that cannot work together.
#include <gtest/gtest.h>

#include <string>

#include "support/workdir.h"

namespace {

// Runs the built program through a table of cases, each in a working directory of its own. An
// optional shell step first changes the settings files or the folder, then the program runs with
// the case's arguments. Its exit status, standard error, standard output and banner are compared
// with what the case states. The case strings become part of a shell command line, so the quotes
// inside them are the shell's.
const char* const CLI = "bin/quorlen-cli";

// An empty part is found in every text, so a case with an empty outputPart accepts whatever
// standard output holds.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(CliSettings, ValuesAreReadAsMeantOrRefusedWithTheirReason) {
    // The sizes in the last case's message follow from its numbers: 140 + 25 + 1 = 166 for the
    // smallest window half-size, and 150 - 25 - 1 = 124 for the largest half-width.
    const struct {
        const char* what;
        const char* prepare; // shell lines run in the working directory first
        const char* arguments;
        int exitStatus;
        const char* errorPart;     // must appear on standard error; empty: nothing but the run's notes
        const char* outputPart;    // must appear on standard output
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
        {"no room for a primer beside the half-width", "", "'-CORE_GARANTEE SIZE' 140", 1,
         "quorlen-cli: the half-width 140 (CORE_GARANTEE SIZE) leaves no room for a primer of up to 25 bases "
         "(PRIMER_MAX_SIZE in primer3.conf) in the window half-size 150 (CORE_PRIMER3_SIZEFED): make "
         "CORE_PRIMER3_SIZEFED at least 166 or CORE_GARANTEE SIZE at most 124\n",
         "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkdir work;
        // The first character of an empty string is its terminator, so cases without a preparation
        // skip the shell step.
        if (*c.prepare) {
            ASSERT_EQ(work.run(c.prepare).exitStatus, 0);
        }
        const ProgramRun run = work.run(std::string(CLI) + " " + c.arguments);
        EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
        if (*c.errorPart) {
            EXPECT_TRUE(contains(run.err, c.errorPart)) << run.err;
        } else {
            // Without an expected message only the word "warning" is ruled out; other notes on
            // standard error are accepted.
            EXPECT_FALSE(contains(run.err, "warning")) << run.err;
        }
        EXPECT_TRUE(contains(run.out, c.outputPart)) << run.out.substr(0, 2000);
        // Comparing two truth values checks both directions: a case not marked beforeBanner must
        // show the banner even when it fails later with status 1, as the contig path with blanks
        // does.
        EXPECT_EQ(contains(run.out, "+  Quorlen"), !c.beforeBanner) << run.out.substr(0, 2000);
    }
}

} // namespace
