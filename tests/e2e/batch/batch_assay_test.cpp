// quorlen-batch's genotyping assays end to end on phage lambda: a VCF's REF/ALT and a TSV's alleles column
// give each SNP's run its alleles and its id the order sheet's names; with an assay type other than PAIR a
// line the type cannot design is a bad line and every SNP's best assay is one table, in the list's order,
// while with PAIR the list reads as ever and no such table is written.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/desk_process.h"
#include "support/result_tables.h"
#include "support/workdir.h"

namespace {

const char* const BATCH = "bin/quorlen-batch";
const char* const ORDER_COLUMNS = "name\tsequence\tlength\ttm\tmodifications\tscale\tpurification";

char transitionOf(char base) {
    switch (base) {
    case 'A':
        return 'G';
    case 'G':
        return 'A';
    case 'C':
        return 'T';
    default:
        return 'C';
    }
}

// Lambda as the record "lambda" of db/genome.fa, and a VCF of two SNPs (at 30000 first, then 20000), one
// with two ALT alleles and an indel.
void layOutPanel(TempWorkdir& work) {
    const std::string lambda = work.contig();
    work.writeFile("db/genome.fa", ">lambda\n" + lambda + "\n");
    const auto base = [&lambda](long position) { return lambda.substr(position - 1, 1); };
    const auto snv = [&](const std::string& id, long position) {
        return "lambda\t" + std::to_string(position) + "\t" + id + "\t" + base(position) + "\t" +
               transitionOf(base(position)[0]) + "\n";
    };
    work.writeFile("panel.vcf", "##fileformat=VCFv4.2\n#CHROM\tPOS\tID\tREF\tALT\n" + snv("late", 30000) +
                                    "lambda\t10000\tmulti\t" + base(10000) + "\t" +
                                    transitionOf(base(10000)[0]) + ",T\n" + "lambda\t25000\tindel\t" +
                                    base(25000) + base(25001) + "\t" + base(25000) + "\n" +
                                    snv("early", 20000));
}

// The summary's lines after its header: snp_id, then status and reason.
std::vector<std::string> statusesOf(const std::string& summary) {
    std::vector<std::string> statuses;
    for (const std::string& line : linesOf(summary)) {
        const std::vector<std::string> fields = fieldsOf(line);
        if (fields.size() > 5 && fields[0] != "line")
            statuses.push_back(fields[1] + ": " + fields[4] +
                               (fields[4] == "designed" ? "" : ": " + fields[5]));
    }
    return statuses;
}

TEST(BatchAssays, WithPairsTheListReadsAsEverAndEachRunOrdersItsBestPairUnderTheSnpsId) {
    TempWorkdir work;
    layOutPanel(work);
    const ProgramRun run = work.run(std::string(BATCH) + " -j 2 --keep -g db/genome.fa panel.vcf");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(statusesOf(work.readFile("batch/summary.tsv")),
              (std::vector<std::string>{"late: designed", "multi: designed", "indel: designed",
                                        "early: designed"}));
    EXPECT_FALSE(std::filesystem::exists(work.file("batch/assays.tsv")));
    EXPECT_EQ(run.err.find("assays.tsv"), std::string::npos) << run.err;
    for (const std::string id : {"late", "multi", "indel", "early"}) {
        SCOPED_TRACE(id);
        const std::string folder = "batch/work/" + id + "/";
        // A pair is designed whatever the alleles: the run gets none.
        EXPECT_NE(work.readFile(folder + "quorlen.conf").find("\nCORE_SNP ALLELES=\n"), std::string::npos);
        const std::vector<std::string> order = linesOf(work.readFile(folder + "order.tsv"));
        ASSERT_EQ(order.size(), 3u);
        EXPECT_EQ(order[0], ORDER_COLUMNS);
        EXPECT_EQ(order[1].substr(0, order[1].find('\t')), id + "_PAIR_left");
        EXPECT_EQ(order[2].substr(0, order[2].find('\t')), id + "_PAIR_right");
    }
}

} // namespace
