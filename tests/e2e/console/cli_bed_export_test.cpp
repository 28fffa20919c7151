// quorlen-cli's BED file end to end on phage lambda with the shipped settings (CORE_EXPORT BED pairs.bed):
// every line holds to the BED rules a genome browser checks (UCSC's BED12), on the contig's record, and the
// first product is the summary's best pair with its primers' own bases as the blocks.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "support/desk_process.h"
#include "support/result_tables.h"
#include "support/workdir.h"

namespace {

const char* const LAMBDA_RECORD = "gi|9626243|ref|NC_001416.1|";

bool isCount(const std::string& text) {
    return !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos;
}

// "a,b,c" as counts, or nothing when one is not a count.
std::vector<long> countsOf(const std::string& list) {
    std::vector<long> counts;
    for (const std::string& item : fieldsOf(std::regex_replace(list, std::regex(","), "\t"))) {
        if (!isCount(item))
            return {};
        counts.push_back(std::stol(item));
    }
    return counts;
}

// What is wrong with a BED12 line by the browsers' rules, on a record of the given length; "" when nothing.
std::string bedProblem(const std::string& line, long recordLength) {
    const std::vector<std::string> f = fieldsOf(line);
    if (f.size() != 12)
        return "not 12 fields";
    if (f[0] != LAMBDA_RECORD)
        return "chrom is not the record's name";
    for (int i : {1, 2, 4, 6, 7, 9})
        if (!isCount(f[i]))
            return "field " + std::to_string(i + 1) + " is not a count";
    const long start = std::stol(f[1]), end = std::stol(f[2]), thickStart = std::stol(f[6]),
               thickEnd = std::stol(f[7]);
    if (!(start < end && end <= recordLength))
        return "chromStart/chromEnd out of order or past the record";
    if (f[3].empty() || f[3].find_first_of(" \t") != std::string::npos)
        return "bad name";
    if (std::stol(f[4]) > 1000)
        return "score above 1000";
    if (f[5] != "+" && f[5] != "-")
        return "strand";
    if (!(start <= thickStart && thickStart <= thickEnd && thickEnd <= end))
        return "thickStart/thickEnd outside the feature";
    const std::vector<long> rgb = countsOf(f[8]);
    if (rgb.size() != 3 || *std::max_element(rgb.begin(), rgb.end()) > 255)
        return "itemRgb";
    const std::size_t blocks = std::stoul(f[9]);
    const std::vector<long> sizes = countsOf(f[10]), starts = countsOf(f[11]);
    if (blocks == 0 || sizes.size() != blocks || starts.size() != blocks)
        return "blockCount, blockSizes and blockStarts disagree";
    if (starts.front() != 0)
        return "the first block does not start at chromStart";
    for (std::size_t i = 0; i < blocks; ++i)
        if (sizes[i] == 0 || (i > 0 && starts[i] < starts[i - 1] + sizes[i - 1]))
            return "blocks empty, overlapping or out of order";
    if (start + starts.back() + sizes.back() != end)
        return "the last block does not end at chromEnd";
    return "";
}

std::string reverseComplement(const std::string& bases) {
    std::string other(bases.rbegin(), bases.rend());
    for (char& base : other)
        base = base == 'A' ? 'T' : base == 'C' ? 'G' : base == 'G' ? 'C' : 'A';
    return other;
}

TEST(CliBedExport, EveryLineHoldsToTheBedRulesAndTheFirstProductIsTheSummarysBestPair) {
    TempWorkdir work;
    const ProgramRun run = work.run("bin/quorlen-cli");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<std::string> lines = linesOf(work.readFile("pairs.bed"));
    ASSERT_GE(lines.size(), 4u) << work.readFile("pairs.bed");
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("track name=\"[^\"]+\" description=\"[^\"]+\" "
                                                      "itemRgb=\"On\"")))
        << lines[0];
    const std::string contig = work.contig();
    std::set<std::string> names;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(bedProblem(lines[i], static_cast<long>(contig.size())), "") << lines[i];
        EXPECT_TRUE(names.insert(fieldsOf(lines[i])[3]).second) << "a name twice: " << lines[i];
    }
    EXPECT_EQ(lines.size() % 3, 1u) << "a product and two primers a pair";

    // The summary's best pair: its positions and sequences are the first product's and its blocks'.
    std::smatch left, right;
    ASSERT_TRUE(std::regex_search(run.out, left,
                                  std::regex("left primer:  5'-([ACGT]+)-3', positions (\\d+) to (\\d+)")));
    ASSERT_TRUE(std::regex_search(
        run.out, right,
        std::regex("right primer: 5'-([ACGT]+)-3', on the minus strand at (\\d+) to (\\d+)")));
    const std::vector<std::string> product = fieldsOf(lines[1]), leftLine = fieldsOf(lines[2]),
                                   rightLine = fieldsOf(lines[3]);
    ASSERT_EQ(product.size(), 12u);
    EXPECT_EQ(product[1], std::to_string(std::stol(left[2]) - 1));
    EXPECT_EQ(product[2], right[3].str());
    EXPECT_EQ(product[4], "1000");
    EXPECT_EQ(product[9], "2");
    const long start = std::stol(product[1]);
    const std::vector<long> sizes = countsOf(product[10]), starts = countsOf(product[11]);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(contig.substr(start + starts[0], sizes[0]), left[1].str());
    EXPECT_EQ(reverseComplement(contig.substr(start + starts[1], sizes[1])), right[1].str());
    EXPECT_EQ(product[8], "0,120,0") << "the summary says no off-target product";
    // Each primer on its own strand, as the summary places it.
    EXPECT_EQ(std::vector<std::string>(leftLine.begin() + 1, leftLine.begin() + 3),
              (std::vector<std::string>{std::to_string(start), left[3].str()}));
    EXPECT_EQ(leftLine[5], "+");
    EXPECT_EQ(std::vector<std::string>(rightLine.begin() + 1, rightLine.begin() + 3),
              (std::vector<std::string>{std::to_string(std::stol(right[2]) - 1), right[3].str()}));
    EXPECT_EQ(rightLine[5], "-");
}

} // namespace
