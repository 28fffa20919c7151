// quorlen-cli end to end with a widening design: lambda, with the stretch around the SNP copied into the
// database, so the first step's primers (all in that stretch) amplify the copies too; and an Alu of
// chromosome 20, whose copies are kept out of the primers.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/config/file_names.h"
#include "support/copied_stretch.h"
#include "support/result_tables.h"
#include "support/scratch.h"
#include "support/workdir.h"

namespace {

// Each test builds a database in its own temporary folder, runs the program there and judges the
// run by what it leaves behind: step messages on the error stream, tables and summary on standard
// output, the pairs export and the input files under temp. The helpers turn those texts into
// fields and intervals, so that primers can be checked against the contig and the Primer3 window.
// A later run in the same folder replaces these files, so each is read before the next run starts.
const char* const CLI = "bin/quorlen-cli";
const int SNP = LAMBDA_SNP;

// The export's lines, each split into fields; the header first.
std::vector<std::vector<std::string>> exportedPairs(const TempWorkdir& work) {
    // Reads whatever the latest run left. The tests below use these fields by index: 2 and 3 are
    // the left primer's sequence and position, 4 and 5 the right one's, 10 the off-target
    // products, and 14 the design step.
    std::vector<std::vector<std::string>> lines;
    std::istringstream text(work.readFile("pairs.tsv"));
    for (std::string line; std::getline(text, line);)
        lines.push_back(columnsOf(line));
    return lines;
}

// Every exported primer lies at its position in the contig, whichever step's window it came from.
void expectPrimersAtTheirPlaces(const std::vector<std::vector<std::string>>& pairs,
                                const std::string& contig) {
    // Row 0 is the header. An export without pairs would pass unnoticed, so the callers also check
    // that rows of the expected step exist.
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        const std::vector<std::string>& pair = pairs[i];
        // Fifteen columns exist only when the run may widen, since the step is the last one. A
        // failure here leaves this helper but not the test that called it.
        ASSERT_EQ(pair.size(), 15u);
        const std::string& left = pair[2];
        const std::string& right = pair[4];
        // Both positions count from 1 and name a primer's outer end: the left primer's lowest base
        // and the right primer's highest. A 20-base right primer at 20100 covers 20081 to 20100,
        // which is substr(20080, 20); it reads along the minus strand, hence the reverse
        // complement.
        const long leftAt = std::stol(pair[3]), rightAt = std::stol(pair[5]);
        EXPECT_EQ(contig.substr(leftAt - 1, left.size()), left) << "step " << pair[14];
        EXPECT_EQ(reverseComplement(contig.substr(rightAt - right.size(), right.size())), right)
            << "step " << pair[14];
        EXPECT_LT(leftAt, SNP);
        EXPECT_GT(rightAt, SNP);
    }
}

TEST(CliLadder, AStepWithoutASpecificPairIsFollowedByAWiderOneWhosePairRanksFirst) {
    TempWorkdir work;
    // 152 reaches just past the first step's 150 bases on either side of the SNP but stays well
    // inside step 2's 300, so only the wider step has room for primers outside the copies.
    copyStretchAroundTheSnp(work, 152);
    // Taken before the run, because step 2 works with other product sizes and pair counts, which
    // must not end up in the user's file.
    const std::string primer3Settings = work.readFile("primer3.conf");
    const ProgramRun run = work.run(std::string(CLI) + " db/lambda.fa copies.fa " + std::to_string(SNP));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("design step 2 of 3: window ±300, products 90-600, 40 pairs (no pair of step 1 is "
                           "specific)"),
              std::string::npos)
        << run.err;
    // Widening ends at the first step that yields a specific pair, so a third step must not be
    // announced.
    EXPECT_EQ(run.err.find("design step 3"), std::string::npos) << "step 2 has a specific pair: " << run.err;
    EXPECT_EQ(work.readFile("primer3.conf"), primer3Settings)
        << "the user's Primer3 settings stay as they are";

    const std::vector<std::string> rows = tableRows(run.out, "BEST-PAIRED TABLE");
    ASSERT_FALSE(rows.empty()) << run.out;
    EXPECT_NE(run.out.find("Off-target products\tPrimer3 pair rules\tStep\n"), std::string::npos) << run.out;
    // Column 3 holds the off-target products and the last column the step that proposed the pair.
    const std::vector<std::string> best = columnsOf(rows.front());
    EXPECT_EQ(best.at(3), "0") << rows.front();
    EXPECT_EQ(best.back(), "2") << rows.front();
    bool firstStepListed = false;
    for (const std::string& row : tableRows(run.out, "ORIGINALLY-PAIRED TABLE"))
        firstStepListed = firstStepListed || columnsOf(row).back() == "1";
    EXPECT_TRUE(firstStepListed) << "step 1's pairs are pooled with step 2's";
    EXPECT_NE(run.out.find("Off-target products: none predicted for the best pair."), std::string::npos);

    const std::vector<std::vector<std::string>> pairs = exportedPairs(work);
    // The header and at least one pair, which the reads of pairs[1] below rely on.
    ASSERT_GE(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].back(), "design_step");
    EXPECT_EQ(pairs[1][14], "2");
    EXPECT_EQ(pairs[1][10], "0");
    bool oneFromStepOne = false;
    for (std::size_t i = 1; i < pairs.size(); ++i)
        if (pairs[i][14] == "1") {
            oneFromStepOne = true;
            EXPECT_NE(pairs[i][10], "0") << "every pair of step 1 amplifies the copies";
        }
    EXPECT_TRUE(oneFromStepOne);
    expectPrimersAtTheirPlaces(pairs, work.contig());
    // Step 1's primers keep their scores: step 2 does not search them with BLAST again, even where its own
    // pairs use them.
    const std::string batch = work.readFile(std::string("temp/blast/primer") + fileName::BATCH_QUERY_SUFFIX);
    // Without this check an empty batch would satisfy every "not found" below.
    ASSERT_NE(batch.find(">primer"), std::string::npos) << "step 2 searched its primers at once";
    const std::string report = std::string("temp/blast/primer") + fileName::BATCH_REPORT_SUFFIX;
    for (const std::string& unread : {report, report + fileName::ALIGNMENTS_SUFFIX})
        EXPECT_FALSE(std::filesystem::exists(work.file(unread))) << unread << " is left behind";
    // Counts matches between rows, not distinct primers; only its being above zero matters, as it
    // proves the reuse case really occurred.
    int sharedWithStepTwo = 0;
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        if (pairs[i][14] != "1")
            continue;
        // The right primer is brought to the plus strand, so both primers are compared in one
        // form.
        for (const std::string& query : {pairs[i][2], reverseComplement(pairs[i][4])}) {
            // The line breaks on both sides make this a match of a whole line, so a primer that is
            // merely part of a longer query does not count.
            EXPECT_EQ(batch.find("\n" + query + "\n"), std::string::npos) << query;
            for (std::size_t j = 1; j < pairs.size(); ++j)
                if (pairs[j][14] == "2" && (pairs[j][2] == query || reverseComplement(pairs[j][4]) == query))
                    ++sharedWithStepTwo;
        }
    }
    EXPECT_GT(sharedWithStepTwo, 0) << "step 2 uses some of step 1's primers";

    // Without widening the same database gives one step, as before: no specific pair, no step column.
    work.setSetting("CORE_DESIGN WIDEN", "NO");
    const ProgramRun once = work.run(std::string(CLI) + " db/lambda.fa copies.fa " + std::to_string(SNP));
    ASSERT_EQ(once.exitStatus, 0) << once.err;
    EXPECT_EQ(once.err.find("design step"), std::string::npos);
    EXPECT_EQ(once.out.find("\tStep\n"), std::string::npos);
    EXPECT_EQ(exportedPairs(work).front().back(), "primer3_pair_rules");
    EXPECT_NE(once.out.find("Warning: every candidate pair would also amplify elsewhere"), std::string::npos);
}

TEST(CliLadder, WhenTheWidestStepHasNoSpecificPairTheSummarySaysSoAndShowsTheLeastBadPair) {
    TempWorkdir work;
    // 460 reaches past even the widest window of 450, so no step can place a primer outside the
    // copies.
    copyStretchAroundTheSnp(work, 460);
    const ProgramRun run = work.run(std::string(CLI) + " db/lambda.fa copies.fa " + std::to_string(SNP));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("design step 3 of 3: window ±450, products 90-900, 60 pairs (no pair of step 2 is "
                           "specific)"),
              std::string::npos)
        << run.err;
    const std::vector<std::string> rows = tableRows(run.out, "BEST-PAIRED TABLE");
    ASSERT_FALSE(rows.empty()) << run.out;
    const std::string offTarget = columnsOf(rows.front()).at(3);
    EXPECT_NE(offTarget, "0");
    const std::size_t summary = run.out.find("SUMMARY\n");
    ASSERT_NE(summary, std::string::npos);
    const std::string said = run.out.substr(summary);
    EXPECT_NE(said.find("Best pair (the first row of the BEST-PAIRED TABLE)"), std::string::npos) << said;
    // The text runs on to the end of the output, so only its beginning is compared. Its line
    // breaks become spaces first, or the match would depend on where the summary wraps.
    std::string paragraph = said.substr(said.find("No specific pair: "));
    for (char& c : paragraph)
        c = c == '\n' ? ' ' : c;
    // Each primer binds at its own site and in the three copies.
    EXPECT_EQ(
        paragraph.rfind("No specific pair: no specific pair within the widest design step (window ±450, "
                        "products 90-900): the best pair makes " +
                            offTarget + " off-target product" + (offTarget == "1" ? "" : "s") +
                            ", its primers bind at 4 and 4 database sites",
                        0),
        0u)
        << said;
    const std::vector<std::vector<std::string>> pairs = exportedPairs(work);
    bool lastStep = false;
    for (std::size_t i = 1; i < pairs.size(); ++i)
        lastStep = lastStep || pairs[i][14] == "3";
    EXPECT_TRUE(lastStep);
    expectPrimersAtTheirPlaces(pairs, work.contig());
}

// The stretches of a Primer3 input's EXCLUDED_REGION line ("start,length ..."), as [start, end).
std::vector<std::pair<long, long>> excludedStretches(const std::string& input) {
    std::vector<std::pair<long, long>> stretches;
    // The leading line break ties the tag to the start of a line. It is also why the search for
    // the line's end starts at at + 1: at itself is a line break.
    const std::string tag = "\nEXCLUDED_REGION=";
    const std::size_t at = input.find(tag);
    if (at == std::string::npos)
        return stretches;
    std::istringstream line(input.substr(at + tag.size(), input.find('\n', at + 1) - at - tag.size()));
    long start = 0, length = 0;
    char comma = 0;
    // Reading stops at the first item that does not parse. "219,1 230,4" gives [219, 220) and
    // [230, 234).
    while (line >> start >> comma >> length)
        stretches.emplace_back(start, start + length);
    return stretches;
}

// Chromosome 20's first 3 Mb, the SNP in the middle of an Alu at 229,100: every base within ±150 of it lies
// in the Alu, whose 16-base stretches recur hundreds of times in the database.
TEST(CliLadder, OnAChromosome20AluTheRepeatIsKeptOutOfPrimersAndAWiderStepFindsASpecificPair) {
    TempWorkdir work;
    unpackChromosome20Start(work.file("db/start.fa"), 3000000);
    const std::string command = std::string(CLI) + " db/start.fa start.fa 229251";
    const ProgramRun run = work.run(command);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(
        run.err.find("of the window's 300 bases lie in repeats (16 bases found at more than 20 places in "
                     "the database) and are kept out of primers"),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("design step 2 of 3: window ±300"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("Off-target products: none predicted for the best pair."), std::string::npos)
        << run.out;

    // The last step's primers all lie outside the stretches Primer3 was told to leave alone.
    const std::string input = work.readFile("temp/primer3/input.txt");
    // The input file is that of the last step run, so these stretches and the window below belong
    // to step 2.
    const std::vector<std::pair<long, long>> repeats = excludedStretches(input);
    ASSERT_FALSE(repeats.empty()) << input;
    const std::string sequenceTag = "SEQUENCE=";
    // Skips the line break and the tag to reach the first base of the window.
    const std::size_t sequenceAt = input.find("\n" + sequenceTag) + 1 + sequenceTag.size();
    const std::string window = input.substr(sequenceAt, input.find('\n', sequenceAt) - sequenceAt);
    const std::vector<std::vector<std::string>> pairs = exportedPairs(work);
    int lastStepPrimers = 0;
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        // Step 1's primers were picked in another window, under other excluded stretches, so they
        // are left out.
        if (pairs[i][14] != "2")
            continue;
        // The window is plus-strand sequence, so a right primer is found in it only as its reverse
        // complement.
        for (const std::string& primer : {pairs[i][2], reverseComplement(pairs[i][4])}) {
            const std::size_t at = window.find(primer);
            ASSERT_NE(at, std::string::npos) << primer;
            ++lastStepPrimers;
            // A primer is clear if it ends at or before the start, or begins at or after the end.
            // For [219, 220), 20 bases at 199 end at 219 and pass, while at 200 they cover base
            // 219 and fail.
            for (const auto& [start, end] : repeats)
                EXPECT_TRUE(static_cast<long>(at + primer.size()) <= start || static_cast<long>(at) >= end)
                    << primer << " at " << at << " covers the repeat " << start << "-" << end;
        }
    }
    EXPECT_GT(lastStepPrimers, 0);

    // The same command again with masking off: both the message and the excluded stretches must
    // go, which ties them to this setting.
    work.setSetting("CORE_DESIGN MASK REPEATS", "NO");
    const ProgramRun unmasked = work.run(command);
    ASSERT_EQ(unmasked.exitStatus, 0) << unmasked.err;
    EXPECT_EQ(unmasked.err.find("kept out of primers"), std::string::npos) << unmasked.err;
    EXPECT_TRUE(excludedStretches(work.readFile("temp/primer3/input.txt")).empty());
}

} // namespace
