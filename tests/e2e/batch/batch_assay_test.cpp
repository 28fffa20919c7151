// quorlen-batch's genotyping assays end to end on phage lambda: a VCF's REF/ALT and a TSV's alleles column
// give each SNP's run its alleles and its id the order sheet's names; with an assay type other than PAIR a
// line the type cannot design is a bad line and every SNP's best assay is one table, in the list's order,
// while with PAIR the list reads as ever and no such table is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/design/assay_request.h"
#include "support/desk_process.h"
#include "support/result_tables.h"
#include "support/scratch.h"
#include "support/workdir.h"

namespace {

const char* const BATCH = "bin/quorlen-batch";
const char* const ORDER_COLUMNS = "name\tsequence\tlength\ttm\tmodifications\tscale\tpurification";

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

char complementOf(char base) {
    const std::string bases = "ACGT", complements = "TGCA";
    return complements[bases.find(base)];
}

// The oligos of assays.tsv as "snp_id name", each checked for its length and, for an allele primer, for its
// dye tail and the allele at its 3' end (the SNP's base, or its complement on a right primer).
std::vector<std::string> orderedOligos(const std::string& table, const std::map<std::string, char>& refOf) {
    std::vector<std::string> oligos;
    std::map<std::string, bool> minusOf;
    for (const std::string& line : linesOf(table)) {
        const std::vector<std::string> fields = fieldsOf(line);
        EXPECT_EQ(fields.size(), 8u) << line;
        if (fields.size() != 8u || fields[0] == "snp_id")
            continue;
        const std::string &id = fields[0], &name = fields[1], &sequence = fields[2];
        oligos.push_back(id + " " + name);
        EXPECT_EQ(fields[3], std::to_string(sequence.size())) << line;
        const bool first = name == id + "_KASP_allele_1", second = name == id + "_KASP_allele_2";
        if (!first && !second)
            continue;
        EXPECT_EQ(sequence.rfind(first ? KASP_FAM_TAIL : KASP_HEX_TAIL, 0), 0u) << line;
        const char ref = refOf.at(id), allele = first ? ref : transitionOf(ref);
        const bool minus = sequence.back() != allele;
        EXPECT_EQ(sequence.back(), minus ? complementOf(allele) : allele) << line;
        // Both allele primers lie on the same strand.
        if (second) {
            EXPECT_EQ(minus, minusOf[id]) << line;
        }
        minusOf[id] = minus;
    }
    return oligos;
}

TEST(BatchAssays, KaspTakesEachSnpsAllelesFromTheListAndWritesEveryBestAssayInTheListsOrder) {
    TempWorkdir work;
    layOutPanel(work);
    work.setSetting("CORE_ASSAY TYPE", "KASP");
    const ProgramRun run = work.run(std::string(BATCH) + " -j 2 -g db/genome.fa panel.vcf");
    EXPECT_EQ(run.exitStatus, 1) << "bad lines end the batch with 1\n" << run.err;
    const std::string kasp = "a KASP assay (CORE_ASSAY TYPE)";
    EXPECT_EQ(statusesOf(work.readFile("batch/summary.tsv")),
              (std::vector<std::string>{"late: designed",
                                        "multi: bad line: ALT '" +
                                            std::string(1, transitionOf(work.contig()[9999])) +
                                            ",T' holds several alleles: " + kasp + " tells two apart",
                                        "indel: bad line: REF '" + work.contig().substr(24999, 2) +
                                            "' and ALT '" + work.contig().substr(24999, 1) +
                                            "' are an indel: " + kasp + " is designed for a SNP of one base",
                                        "early: designed"}));
    EXPECT_NE(run.err.find("bad line 4 (multi): ALT '"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(work.file("batch/assays.tsv")), std::string::npos) << run.err;
    const std::string assays = work.readFile("batch/assays.tsv");
    EXPECT_EQ(assays.substr(0, assays.find('\n')), std::string("snp_id\t") + ORDER_COLUMNS);
    const std::map<std::string, char> refOf = {{"late", work.contig()[29999]},
                                               {"early", work.contig()[19999]}};
    EXPECT_EQ(orderedOligos(assays, refOf),
              (std::vector<std::string>{"late late_KASP_allele_1", "late late_KASP_allele_2",
                                        "late late_KASP_common", "early early_KASP_allele_1",
                                        "early early_KASP_allele_2", "early early_KASP_common"}))
        << assays;

    // A TSV's alleles column; a SNP whose run fails (alleles that do not begin with the contig's base, or
    // none where the contig has no ambiguity code) orders nothing.
    const std::string lambda = work.contig();
    const char base = lambda[29999];
    work.writeFile("panel.tsv", std::string("id\tcontig\tposition\talleles\n") +
                                    "wrong\tdb/lambda.fa\t20000\t" + transitionOf(lambda[19999]) + "/" +
                                    lambda[19999] + "\n" + "none\tdb/lambda.fa\t25000\t\n" +
                                    "late\tdb/lambda.fa\t30000\t" + base + "/" + transitionOf(base) + "\n");
    const ProgramRun listed = work.run(std::string(BATCH) + " -j 2 -o tsv panel.tsv");
    EXPECT_EQ(listed.exitStatus, 1) << listed.err;
    const std::vector<std::string> statuses = statusesOf(work.readFile("tsv/summary.tsv"));
    ASSERT_EQ(statuses.size(), 3u);
    EXPECT_EQ(statuses[0].rfind("wrong: failed: the first allele of '", 0), 0u) << statuses[0];
    EXPECT_EQ(statuses[1].rfind("none: failed: a KASP assay needs the SNP's two alleles", 0), 0u)
        << statuses[1];
    EXPECT_EQ(statuses[2], "late: designed");
    const std::string fromList = work.readFile("tsv/assays.tsv");
    EXPECT_EQ(orderedOligos(fromList, refOf),
              (std::vector<std::string>{"late late_KASP_allele_1", "late late_KASP_allele_2",
                                        "late late_KASP_common"}))
        << fromList;

    // The pairs are those of a design of pairs alone, the lines it cannot design left out.
    work.setSetting("CORE_ASSAY TYPE", "PAIR");
    ASSERT_EQ(work.run(std::string(BATCH) + " -j 2 -g db/genome.fa -o pairs panel.vcf").exitStatus, 0);
    std::string designable;
    for (const std::string& line : linesOf(work.readFile("pairs/pairs.tsv")))
        if (line.rfind("multi\t", 0) != 0 && line.rfind("indel\t", 0) != 0)
            designable += line + "\n";
    EXPECT_EQ(work.readFile("batch/pairs.tsv"), designable);
    // A batch of pairs again in the folder of the TSV's: its assays.tsv would pass for this batch's.
    work.run(std::string(BATCH) + " -j 2 -o tsv panel.tsv");
    EXPECT_TRUE(std::filesystem::exists(work.file("tsv/summary.tsv")));
    EXPECT_FALSE(std::filesystem::exists(work.file("tsv/assays.tsv")));
}

} // namespace
