// quorlen-cli end to end on phage lambda: Primer3 checks every left/right combination against its pair
// rules, with Primer3 settings narrowed so that some combinations make too long a product.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/result_tables.h"
#include "support/workdir.h"

namespace {

const char* const CLI = "bin/quorlen-cli";

// Primer3's own pairs at lambda's SNP make products of 159 to 200 bases; some combinations of a left
// primer with the right primer of another pair make longer ones.
void narrowProductSizeRange(TempWorkdir& work) {
    work.setSetting("PRIMER_PRODUCT_SIZE_RANGE", "90-200", "primer3.conf");
}

struct Combination {
    std::string left, right, rule; // "pos,len SEQUENCE" cells and the last column
};

std::vector<Combination> combinations(const std::string& output) {
    std::vector<Combination> rows;
    for (const std::string& row : tableRows(output, "BEST-PAIRED TABLE")) {
        const std::vector<std::string> columns = columnsOf(row);
        rows.push_back({columns.at(1), columns.at(2), columns.back()});
    }
    return rows;
}

int positionOf(const std::string& cell) {
    return std::stoi(cell.substr(0, cell.find(',')));
}

std::string sequenceOf(const std::string& cell) {
    return cell.substr(cell.find(' ') + 1);
}

// The summary's best pair as "left sequence / right sequence".
std::string bestPairOf(const std::string& output) {
    std::smatch found;
    const std::regex best("left primer: +5'-([ACGT]+)-3'[^\n]*\n +right primer: 5'-([ACGT]+)-3'");
    if (!std::regex_search(output, found, best))
        return "";
    return found[1].str() + " / " + found[2].str();
}

TEST(CliCombinationCheck, ACombinationThatBreaksAPairRuleSaysSoRanksLastAndIsNeverTheBestPair) {
    TempWorkdir work;
    narrowProductSizeRange(work);
    const ProgramRun run = work.run(CLI);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<Combination> rows = combinations(run.out);
    ASSERT_FALSE(rows.empty()) << run.out;
    std::size_t passing = 0, tooLong = 0;
    bool failingSeen = false;
    for (const Combination& row : rows) {
        SCOPED_TRACE(row.left + " " + row.right + " " + row.rule);
        const int product = positionOf(row.right) - positionOf(row.left) + 1;
        if (row.rule == "passes") {
            EXPECT_FALSE(failingSeen) << "a passing combination after a failing one";
            EXPECT_LE(product, 200);
            ++passing;
            continue;
        }
        failingSeen = true;
        if (product > 200) {
            EXPECT_EQ(row.rule, "product " + std::to_string(product) + " > 200");
            ++tooLong;
        }
    }
    EXPECT_GT(passing, 0u);
    EXPECT_GT(tooLong, 0u) << run.out;
    EXPECT_EQ(bestPairOf(run.out), sequenceOf(rows.front().left) + " / " + sequenceOf(rows.front().right));

    // The export marks each pair as the table does, the passing ones first.
    std::istringstream lines(work.readFile("pairs.tsv"));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(columnsOf(line).at(13), "primer3_pair_rules");
    EXPECT_EQ(columnsOf(line).back(), "design_step") << "the shipped design widens";
    std::size_t rank = 0;
    for (; std::getline(lines, line); ++rank) {
        ASSERT_LT(rank, rows.size());
        const std::vector<std::string> fields = columnsOf(line);
        EXPECT_EQ(fields.at(2), sequenceOf(rows[rank].left)) << line;
        EXPECT_EQ(fields.at(4), sequenceOf(rows[rank].right)) << line;
        EXPECT_EQ(fields.at(13), rows[rank].rule) << line;
        EXPECT_EQ(fields.back(), "1") << "lambda needs no wider step: " << line;
    }
    EXPECT_EQ(rank, rows.size());
}

// Chromosome 20 around 40,235,218 with the shipped settings: a left primer of one Primer3 pair with the
// right primer of another makes a 293-base product, past PRIMER_PRODUCT_SIZE_RANGE=90-290.
TEST(CliCombinationCheck, OnChromosome20TheCombinationOfA293BaseProductBreaksTheShippedRange) {
    TempWorkdir work;
    const std::string slice = "chr20-40235218.fa";
    ASSERT_EQ(
        work.run("cp " + std::string(QUORLEN_SOURCE_DIR) + "/tests/fixtures/" + slice + " db/").exitStatus,
        0);
    work.setSetting("CORE_SNP_CONTIG PATH", "db/" + slice);
    work.setSetting("CORE_BLAST_CONTIG FILENAME", slice);
    work.setSetting("CORE_SNP_LOC", "2001");
    const ProgramRun run = work.run(CLI);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<Combination> rows = combinations(run.out);
    const std::string left = "1855,20 GAACCCAGGAGGTGGAGTTT", right = "2147,20 TCAGAGGCTATTGCAGTGGA";
    std::size_t at = 0;
    while (at < rows.size() && !(rows[at].left == left && rows[at].right == right))
        ++at;
    ASSERT_LT(at, rows.size()) << run.out;
    EXPECT_EQ(rows[at].rule, "product 293 > 290");
    for (std::size_t i = at; i < rows.size(); ++i)
        EXPECT_NE(rows[i].rule, "passes") << "a passing combination after a failing one: " << rows[i].left;
    EXPECT_EQ(rows.front().rule, "passes");
    EXPECT_EQ(bestPairOf(run.out), sequenceOf(rows.front().left) + " / " + sequenceOf(rows.front().right));
}

TEST(CliCombinationCheck, WithoutTheProductRankingTheTableKeepsItsOrderButTheBestPairPasses) {
    TempWorkdir work;
    narrowProductSizeRange(work);
    work.setSetting("CORE_PCR_RANK BY PRODUCTS", "NO");
    const ProgramRun checked = work.run(CLI);
    ASSERT_EQ(checked.exitStatus, 0) << checked.err;
    const std::string checkedExport = work.readFile("pairs.tsv");
    work.setSetting("CORE_PCR_CHECK COMBINATIONS", "NO");
    const ProgramRun unchecked = work.run(CLI);
    ASSERT_EQ(unchecked.exitStatus, 0) << unchecked.err;

    // The same rows in the same order; unchecked, no column of rules.
    const std::vector<Combination> rows = combinations(checked.out);
    const std::vector<std::string> plain = tableRows(unchecked.out, "BEST-PAIRED TABLE");
    ASSERT_EQ(rows.size(), plain.size());
    std::vector<std::string> passing, failing;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(columnsOf(plain[i]).size(), 3u) << plain[i];
        EXPECT_EQ(columnsOf(plain[i]).at(1), rows[i].left);
        EXPECT_EQ(columnsOf(plain[i]).at(2), rows[i].right);
        (rows[i].rule == "passes" ? passing : failing).push_back(sequenceOf(rows[i].left));
    }
    ASSERT_FALSE(failing.empty()) << checked.out;
    // A failing combination ahead of a passing one: the best pair is the first that passes.
    std::size_t best = 0;
    while (rows[best].rule != "passes")
        ++best;
    EXPECT_EQ(bestPairOf(checked.out), sequenceOf(rows[best].left) + " / " + sequenceOf(rows[best].right));

    // The export lists the passing ones first, each part in the table's order; unchecked, it says so.
    std::istringstream lines(checkedExport);
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> exported;
    while (std::getline(lines, line))
        exported.push_back(columnsOf(line).at(2));
    std::vector<std::string> expected = passing;
    expected.insert(expected.end(), failing.begin(), failing.end());
    EXPECT_EQ(exported, expected);
    std::istringstream uncheckedLines(work.readFile("pairs.tsv"));
    std::getline(uncheckedLines, line);
    while (std::getline(uncheckedLines, line))
        EXPECT_EQ(columnsOf(line).at(13), "unchecked") << line;
}

TEST(CliCombinationCheck, ACheckThatFailsOrAnswersNothingReadableFailsTheRun) {
    TempWorkdir work;
    const struct {
        const char* name;
        const char* onCheck; // shell code run instead of Primer3 on the check's input
        const char* said;
    } cases[] = {
        {"Primer3 fails", "exit 3", "failed with exit status 3"},
        {"Primer3 is killed", "kill -9 $$", "was killed by signal 9"},
        {"an answer cut short", "echo 'PRIMER_PAIR_EXPLAIN=considered 1, ok 1'; exit 0",
         "answered what cannot be read in 'temp/primer3/check-output.txt': 0 complete records for"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        work.writeFile(
            "primer3-wrapper.sh",
            std::string("#!/bin/sh\ninput=$(cat)\ncase \"$input\" in *PRIMER_TASK=check_primers*) ") +
                c.onCheck + " ;; esac\nprintf '%s\\n' \"$input\" | exec bin/quorlen-primer3-v1\n");
        ASSERT_EQ(work.run("chmod +x primer3-wrapper.sh").exitStatus, 0);
        work.setSetting("CORE_PRIMER3_BIN PATH", "./primer3-wrapper.sh");
        const ProgramRun run = work.run(CLI);
        EXPECT_EQ(run.exitStatus, 1) << run.out;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find("quorlen-cli: the check of "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(" primer combinations by Primer3 (./primer3-wrapper.sh) "), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("BEST-PAIRED TABLE"), std::string::npos);
    }
}

} // namespace
