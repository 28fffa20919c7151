// quorlen-cli's order sheet end to end on phage lambda with the shipped settings (CORE_EXPORT ORDER
// order.tsv): a design of pairs orders the pair the summary names, under the SNP's name when it has one; the
// sheet is one of the run's exports (so is the BED file), written with the others or not at all, and gone
// after a failed run.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "support/desk_process.h"
#include "support/workdir.h"

namespace {

const char* const CLI = "bin/quorlen-cli";
const std::string HEADER = "name\tsequence\tlength\ttm\tmodifications\tscale\tpurification";

struct SummaryPrimer {
    std::string sequence, tm;
};

// The summary's best pair: "left primer:  5'-SEQ-3', ... Tm 59.8 °C" and the right one's line.
std::vector<SummaryPrimer> bestPair(const std::string& out) {
    std::vector<SummaryPrimer> primers;
    const std::regex line("(left|right) primer: +5'-([ACGT]+)-3', [^\n]*Tm ([0-9.]+) °C");
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it)
        primers.push_back({(*it)[2], (*it)[3]});
    return primers;
}

TEST(CliOrderSheet, APairDesignOrdersTheBestPairOfTheSummaryNamedByTheSnp) {
    TempWorkdir work;
    const ProgramRun run = work.run(CLI);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out.find("ASSAY TABLE"), std::string::npos) << "a design of pairs has no assays";
    const std::vector<SummaryPrimer> best = bestPair(run.out);
    ASSERT_EQ(best.size(), 2u) << run.out;
    // The record name "gi|9626243|ref|NC_001416.1|" in the characters an order form takes.
    const std::string snp = "gi_9626243_ref_NC_001416.1__20000";
    std::vector<std::string> expected = {HEADER};
    const char* const roles[] = {"left", "right"};
    for (std::size_t i = 0; i < 2; ++i)
        expected.push_back(snp + "_PAIR_" + roles[i] + "\t" + best[i].sequence + "\t" +
                           std::to_string(best[i].sequence.size()) + "\t" + best[i].tm + "\t\t\t");
    EXPECT_EQ(linesOf(work.readFile("order.tsv")), expected);

    const ProgramRun named = work.run(std::string(CLI) + " -'CORE_SNP NAME' rs123");
    ASSERT_EQ(named.exitStatus, 0) << named.err;
    const std::vector<std::string> lines = linesOf(work.readFile("order.tsv"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].substr(0, lines[1].find('\t')), "rs123_PAIR_left");
    EXPECT_EQ(lines[2].substr(0, lines[2].find('\t')), "rs123_PAIR_right");
}

TEST(CliOrderSheet, ItIsWrittenWithTheOtherExportsOrNotAtAllAndAFailedRunLeavesNone) {
    TempWorkdir work;
    work.setSetting("CORE_EXPORT JSON", "run.json");
    const char* const exports[] = {"pairs.tsv", "products.tsv", "run.json", "order.tsv", "pairs.bed"};
    // The files a failed run must leave none of: those its settings name.
    const struct {
        const char* why;
        std::string arguments;
        std::string lastLine;
        std::vector<std::string> gone;
    } cases[] = {
        {"a missing contig",
         " db/missing.fa",
         "db/missing.fa",
         {"pairs.tsv", "products.tsv", "run.json", "order.tsv", "pairs.bed"}},
        // Written last: the others are taken back.
        {"a BED file that cannot be written",
         " -'CORE_EXPORT BED' no-such-folder/pairs.bed",
         "cannot write the BED export (CORE_EXPORT BED): cannot save 'no-such-folder/pairs.bed'",
         {"pairs.tsv", "products.tsv", "run.json", "order.tsv", "no-such-folder/pairs.bed"}},
        // Written before it: the pairs, the products and the JSON file are taken back, the BED file not
        // written.
        {"an order sheet that cannot be written",
         " -'CORE_EXPORT ORDER' no-such-folder/order.tsv",
         "cannot write the order sheet (CORE_EXPORT ORDER): cannot save 'no-such-folder/order.tsv'",
         {"pairs.tsv", "products.tsv", "run.json", "no-such-folder/order.tsv", "pairs.bed"}},
        // Written before them: the order sheet and the BED file are not written.
        {"a JSON file that cannot be written",
         " -'CORE_EXPORT JSON' no-such-folder/run.json",
         "cannot write the JSON export (CORE_EXPORT JSON)",
         {"pairs.tsv", "products.tsv", "order.tsv", "pairs.bed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const ProgramRun earlier = work.run(CLI);
        ASSERT_EQ(earlier.exitStatus, 0) << earlier.err;
        for (const char* file : exports)
            ASSERT_TRUE(std::filesystem::exists(work.file(file))) << file;

        const ProgramRun failed = work.run(CLI + c.arguments);
        EXPECT_EQ(failed.exitStatus, 1);
        EXPECT_NE(failed.err.find(c.lastLine), std::string::npos) << failed.err;
        for (const std::string& file : c.gone)
            EXPECT_FALSE(std::filesystem::exists(work.file(file))) << file;
    }
}

} // namespace
