// quorlen-batch --multiplex on real programs and chromosome 20: twenty SNPs pooled, two pairs of them so
// close that their assays amplify across each other whatever pair they take; the table of what is left, the
// summary's column and the tally agree, a new dimer limit is checked without designing again, and a
// failing ntthal fails the check rather than passing it.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/text/text_utils.h"
#include "support/desk_process.h"
#include "support/result_tables.h"
#include "support/workdir.h"

namespace {

const char* const BATCH = "bin/quorlen-batch";
const char* const MULTIPLEX_HEADER = "assay\tpartner_assay\tprimer\tpartner_primer\tdelta_g\tproduct_size";

// Eighteen SNPs 30 kb apart, and two more within a few hundred bases of two of them.
std::string snpFile() {
    std::ostringstream snps;
    snps << "id\tcontig\tposition\n";
    for (int i = 0; i < 18; ++i)
        snps << "s" << i << "\tdb/chr20.fa\t" << 100000 + 30000 * i << "\n";
    snps << "near5\tdb/chr20.fa\t" << 100000 + 30000 * 5 + 600 << "\n";
    snps << "near11\tdb/chr20.fa\t" << 100000 + 30000 * 11 + 900 << "\n";
    return snps.str();
}

struct Tally {
    std::size_t pooled = 0, before = 0, after = 0, changed = 0;
};

// The tally the log tells, and checks that the two files agree with it: one multiplex.tsv row a conflict
// left, each naming two pooled SNPs that the summary says have conflicts left; "instead of" for each
// SNP that changed pair.
Tally poolOf(const TempWorkdir& work, const ProgramRun& run) {
    Tally tally;
    const std::regex told("multiplex: (\\d+) assays pooled, (\\d+) conflicts? before swaps, (\\d+) after; "
                          "(\\d+) changed pair");
    std::smatch found;
    EXPECT_TRUE(std::regex_search(run.err, found, told)) << run.err;
    if (found.empty())
        return tally;
    tally = {std::stoul(found[1]), std::stoul(found[2]), std::stoul(found[3]), std::stoul(found[4])};
    EXPECT_LE(tally.after, tally.before);

    const std::vector<std::string> summary = linesOf(work.readFile("batch/summary.tsv"));
    EXPECT_TRUE(endsWith(summary.at(0), "\treason\tmultiplex_pair\twarnings")) << summary.at(0);
    std::map<std::string, std::string> column;
    std::size_t pooled = 0, changed = 0;
    const std::regex note("pair \\d+( instead of \\d+)?(, \\d+ conflicts? left)?");
    for (std::size_t i = 1; i < summary.size(); ++i) {
        const std::vector<std::string> fields = fieldsOf(summary[i]);
        EXPECT_EQ(fields.size(), 8u) << summary[i];
        if (fields.size() != 8u)
            continue;
        const bool designed = fields[4] == "designed" || fields[4] == "no specific pair";
        EXPECT_EQ(designed, !fields[6].empty()) << summary[i];
        if (!designed)
            continue;
        ++pooled;
        EXPECT_TRUE(std::regex_match(fields[6], note)) << fields[6];
        changed += fields[6].find(" instead of ") != std::string::npos;
        column[fields[1]] = fields[6];
    }
    EXPECT_EQ(pooled, tally.pooled);
    EXPECT_EQ(changed, tally.changed);

    const std::vector<std::string> rows = linesOf(work.readFile("batch/multiplex.tsv"));
    EXPECT_EQ(rows.at(0), MULTIPLEX_HEADER);
    EXPECT_EQ(rows.size() - 1, tally.after);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string> fields = fieldsOf(rows[i]);
        EXPECT_EQ(fields.size(), 6u) << rows[i];
        if (fields.size() != 6u)
            continue;
        for (const std::string& assay : {fields[0], fields[1]})
            EXPECT_NE(column[assay].find(" left"), std::string::npos) << assay << ": " << rows[i];
        EXPECT_TRUE(std::regex_match(fields[2], std::regex("(left|right):[ACGT]+"))) << rows[i];
        EXPECT_TRUE(std::regex_match(fields[3], std::regex("(left|right):[ACGT]+"))) << rows[i];
        // A dimer has its ΔG below the limit, a product its size: one or the other.
        EXPECT_NE(fields[4].empty(), fields[5].empty()) << rows[i];
    }
    return tally;
}

// The rows of multiplex.tsv between two SNPs, either way round, that are products.
std::vector<long> productsBetween(const TempWorkdir& work, const std::string& a, const std::string& b) {
    std::vector<long> sizes;
    for (const std::string& row : linesOf(work.readFile("batch/multiplex.tsv"))) {
        const std::vector<std::string> fields = fieldsOf(row);
        if (fields.size() == 6 && !fields[5].empty() && row != MULTIPLEX_HEADER &&
            std::set<std::string>{fields[0], fields[1]} == std::set<std::string>{a, b})
            sizes.push_back(std::stol(fields[5]));
    }
    return sizes;
}

TEST(BatchMultiplex, TwentyChromosome20SnpsArePooledAndWhatIsLeftIsTold) {
    TempWorkdir work;
    unpackChromosome20Start(work.file("db/chr20.fa"), 640000);
    work.setSetting("CORE_BLAST_CONTIG FILENAME", "chr20.fa");
    work.writeFile("snps.tsv", snpFile());
    const ProgramRun run = work.run(std::string(BATCH) + " -j 2 --multiplex snps.tsv");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const Tally first = poolOf(work, run);
    EXPECT_GE(first.pooled, 15u) << run.err;
    for (const auto& [near, snp] : {std::make_pair("near5", "s5"), std::make_pair("near11", "s11")}) {
        const std::vector<long> sizes = productsBetween(work, near, snp);
        EXPECT_FALSE(sizes.empty()) << near << " and " << snp << " amplify across each other";
        for (long size : sizes) {
            EXPECT_GT(size, 0);
            EXPECT_LE(size, 4000);
        }
    }

    // A stricter dimer limit is a new check of the same designs.
    work.setSetting("CORE_MULTIPLEX DIMER DG", "-5");
    const ProgramRun stricter = work.run(std::string(BATCH) + " -j 2 --multiplex snps.tsv");
    ASSERT_EQ(stricter.exitStatus, 0) << stricter.err;
    EXPECT_EQ(occurrences(stricter.err, "designing "), 0) << stricter.err;
    const Tally second = poolOf(work, stricter);
    EXPECT_EQ(second.pooled, first.pooled);
    EXPECT_GT(second.before, first.before) << "more dimers conflict at -5 kcal/mol than at -9";

    // A failing ntthal fails the check, and leaves no table of an earlier one behind.
    work.setSetting("CORE_NTTHAL_BIN PATH", "false");
    const ProgramRun failed = work.run(std::string(BATCH) + " --gather --multiplex snps.tsv");
    EXPECT_EQ(failed.exitStatus, 1) << failed.err;
    EXPECT_NE(failed.err.find("quorlen-batch: the multiplex check failed: ntthal "), std::string::npos)
        << failed.err;
    EXPECT_NE(failed.err.find("(command 'false')"), std::string::npos) << failed.err;
    EXPECT_TRUE(work.readFile("batch/multiplex.tsv").empty());
    EXPECT_TRUE(endsWith(linesOf(work.readFile("batch/summary.tsv")).at(0), "\treason\twarnings"));

    work.setSetting("CORE_MULTIPLEX DIMER DG", "strong");
    const ProgramRun refused = work.run(std::string(BATCH) + " --gather --multiplex snps.tsv");
    EXPECT_EQ(refused.exitStatus, 1) << refused.err;
    EXPECT_NE(refused.err.find("CORE_MULTIPLEX DIMER DG needs a number (kcal/mol), not 'strong'"),
              std::string::npos)
        << refused.err;
}

} // namespace
