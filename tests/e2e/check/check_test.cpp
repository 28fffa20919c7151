// quorlen-check end to end on phage lambda through the site index: the pair quorlen-cli designs is specific,
// a degenerate primer binds where each of its expansions does and makes its product through them, the
// settings' product size limit holds, and a list's bad lines exit 1 named while its good lines are checked.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/workdir.h"

namespace {

const char* const CHECK = "bin/quorlen-check";
const char* const LAMBDA = "gi\\|9626243\\|ref\\|NC_001416\\.1\\|";
// Its expansions GCTGGCCCCGTGGTATGGCA and GCTGGCCCCGTGGCGTTGCA lie exactly at 1103 and 32939; the right
// primer faces the second of them from 33120.
const char* const DEGENERATE = "GCTGGCCCCGTGGYRTKGCA";
const char* const RIGHT_OF_SECOND = "GTTCAGCCATGAACGCTTAT";

bool holds(const std::string& text, const std::string& pattern) {
    return std::regex_search(text, std::regex(pattern));
}

// A site row: record, start, end, strand, mismatches, 3' end mismatches, expansion.
std::string siteRow(long start, long end, char strand, const std::string& expansion) {
    return std::string(LAMBDA) + " +" + std::to_string(start) + " +" + std::to_string(end) + " +\\" + strand +
           " +0 +0 +" + expansion + "\n";
}

TEST(Check, TheDesignedPairIsSpecific) {
    TempWorkdir work;
    const ProgramRun design = work.run("bin/quorlen-cli");
    ASSERT_EQ(design.exitStatus, 0) << design.err;
    std::smatch left, right;
    ASSERT_TRUE(
        std::regex_search(design.out, left, std::regex("left primer:  5'-([ACGT]+)-3', positions (\\d+)")));
    ASSERT_TRUE(std::regex_search(
        design.out, right,
        std::regex("right primer: 5'-([ACGT]+)-3', on the minus strand at \\d+ to (\\d+)")));
    const ProgramRun checked = work.run(std::string(CHECK) + " " + left[1].str() + " " + right[1].str());
    ASSERT_EQ(checked.exitStatus, 0) << checked.err;
    EXPECT_EQ(checked.out.rfind("== the pair: specific (one product)\n", 0), 0u) << checked.out;
    const long size = std::stol(right[2]) - std::stol(left[2]) + 1;
    EXPECT_TRUE(holds(checked.out, std::string(LAMBDA) + " +" + left[2].str() + " +" + right[2].str() + " +" +
                                       std::to_string(size) + " +left-right +left +0 +right +0\n"))
        << checked.out;
    EXPECT_EQ(checked.err, "");

    // The settings' largest product, set on the command line, leaves the pair none.
    const ProgramRun shorter =
        work.run(std::string(CHECK) + " -'CORE_PCR_MAX PRODUCT SIZE' " + std::to_string(size - 1) + " " +
                 left[1].str() + " " + right[1].str());
    ASSERT_EQ(shorter.exitStatus, 0) << shorter.err;
    EXPECT_EQ(shorter.out.rfind("== the pair: no product\n", 0), 0u) << shorter.out;
}

TEST(Check, ADegeneratePrimerBindsWhereItsExpansionsDo) {
    TempWorkdir work;
    const ProgramRun checked = work.run(std::string(CHECK) + " " + DEGENERATE + " " + RIGHT_OF_SECOND);
    ASSERT_EQ(checked.exitStatus, 0) << checked.err;
    EXPECT_EQ(checked.out.rfind("== the pair: specific (one product)\n", 0), 0u) << checked.out;
    EXPECT_NE(checked.out.find(std::string("left ") + DEGENERATE + " (8 expansions): 2 binding sites\n"),
              std::string::npos)
        << checked.out;
    EXPECT_TRUE(holds(checked.out, siteRow(1103, 1122, '+', "GCTGGCCCCGTGGTATGGCA"))) << checked.out;
    EXPECT_TRUE(holds(checked.out, siteRow(32939, 32958, '+', "GCTGGCCCCGTGGCGTTGCA"))) << checked.out;
    EXPECT_TRUE(holds(checked.out, siteRow(33101, 33120, '-', RIGHT_OF_SECOND))) << checked.out;
    EXPECT_TRUE(holds(checked.out, std::string(LAMBDA) + " +32939 +33120 +182 +left-right")) << checked.out;
}

TEST(Check, ABadLineExitsOneNamedAndTheOthersAreChecked) {
    TempWorkdir work;
    work.writeFile("pairs.tsv", std::string("name\tleft\tright\n") + "good\t" + DEGENERATE + "\t" +
                                    RIGHT_OF_SECOND + "\n" + "typo\tGCTGGCCCCGTGGXATGGCA\t" +
                                    RIGHT_OF_SECOND + "\n" + "wide\tNNNNNGCTGGCCCCGTGGCA\t" +
                                    RIGHT_OF_SECOND + "\n" + "short\tGCTGGCCC\t" + RIGHT_OF_SECOND + "\n");
    const ProgramRun checked = work.run(std::string(CHECK) + " pairs.tsv");
    EXPECT_EQ(checked.exitStatus, 1) << checked.out;
    EXPECT_NE(checked.out.find("== good (line 2): specific (one product)\n"), std::string::npos)
        << checked.out;
    for (const std::string said :
         {"typo (line 3) was not checked: the left primer GCTGGCCCCGTGGXATGGCA: 'X' at position 14 is "
          "neither "
          "a base nor an IUPAC code",
          "wide (line 4) was not checked: the left primer NNNNNGCTGGCCCCGTGGCA: it stands for 1024 primers, "
          "more than the 256 searched",
          "short (line 5) was not checked: the left primer GCTGGCCC has 8 bases, fewer than the 12 a checked "
          "primer needs"})
        EXPECT_NE(checked.err.find("quorlen-check: " + said + "\n"), std::string::npos) << checked.err;

    const ProgramRun unheaded = work.run(std::string(CHECK) + " -'CORE_PCR_SEARCH MISMATCHES' 1 missing.tsv");
    EXPECT_EQ(unheaded.exitStatus, 1);
    EXPECT_EQ(unheaded.err, "quorlen-check: cannot read the list missing.tsv: it does not exist\n");
}

} // namespace
