// quorlen-cli with known variants (real Primer3 on chromosome 20, Debian vt-examples' indels with AF): the
// primer over an indel moves off it, the tables, summary and exports count 0 under every primer, the JSON
// export holds to its schema, and a window crowded with variants leaves no pair and names them.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "support/workdir.h"

namespace {

// 20:421808 A>ACCA (AF 0.08) of normalize/01_IN.vcf.gz; at SNP 421740 the best pair's right primer covers
// it when no variant is known.
const int SNP = 421740;
const long long INDEL = 421808;
const char* const VT_VCF = "/usr/share/doc/vt/examples/normalize/01_IN.vcf.gz";

struct TableRow {
    long long first = 0, last = 0; // contig positions the primer covers
    std::string knownVariants;     // the last column
};

// The rows of the LEFT or RIGHT TABLE: "score\tpos,len SEQ\t...": a right primer's pos is its highest base.
std::vector<TableRow> primerRows(const std::string& out, const std::string& title, bool right) {
    // The rows lie between the rule under the heading and the rule that ends the table.
    const std::size_t start = out.find("\n-----", out.find(title + "\n")) + 1;
    const std::size_t end = out.find("\n-----", start);
    std::istringstream lines(out.substr(start, end - start));
    const std::regex row("[^\t]*\t(\\d+),(\\d+) [ACGT]+\t.*\t([^\t]*)");
    std::vector<TableRow> rows;
    std::string line;
    std::smatch found;
    while (std::getline(lines, line))
        if (std::regex_match(line, found, row)) {
            const long long position = std::stoll(found[1]), length = std::stoll(found[2]);
            const long long first = right ? position - length + 1 : position;
            rows.push_back({first, first + length - 1, found[3]});
        }
    return rows;
}

bool covers(const TableRow& row, long long position) {
    return row.first <= position && position <= row.last;
}

// The best pair's right primer, from the summary: "on the minus strand at FIRST to LAST".
TableRow bestRightPrimer(const std::string& out) {
    std::smatch found;
    TableRow row;
    if (std::regex_search(out, found, std::regex("on the minus strand at (\\d+) to (\\d+)")))
        row = {std::stoll(found[1]), std::stoll(found[2]), ""};
    return row;
}

class KnownVariantsRun : public ::testing::Test {
protected:
    void SetUp() override {
        unpackChromosome20Start(work.file("db/chr20.fa"), 422100);
        // A copy: the package's folder is no place for an index, and the run reads it as it is (gzip).
        work.writeFile("known.vcf.gz", readFile(VT_VCF));
    }

    ProgramRun design(const std::string& options) const {
        return work.run("bin/quorlen-cli db/chr20.fa lambda.fa " + std::to_string(SNP) + " " + options);
    }

    TempWorkdir work;
};

TEST_F(KnownVariantsRun, ThePrimerOverAnIndelMovesOffItAndEveryViewCountsNoneUnderAPrimer) {
    const ProgramRun plain = design("");
    ASSERT_EQ(plain.exitStatus, 0) << plain.err;
    ASSERT_TRUE(covers(bestRightPrimer(plain.out), INDEL)) << plain.out;
    EXPECT_EQ(plain.out.find("Known variants"), std::string::npos);
    EXPECT_EQ(work.readFile("pairs.tsv").find("known_variants"), std::string::npos);

    const ProgramRun known = design("-'CORE_VARIANTS VCF' known.vcf.gz -'CORE_EXPORT JSON' run.json");
    ASSERT_EQ(known.exitStatus, 0) << known.err;
    EXPECT_NE(known.err.find("1 known variant of known.vcf.gz in the window kept out of primers"),
              std::string::npos)
        << known.err;
    const TableRow best = bestRightPrimer(known.out);
    ASSERT_GT(best.last, 0) << known.out;
    EXPECT_FALSE(covers(best, INDEL)) << known.out;
    // Primer3 was told: window position 219 is contig position 421808 (the window starts after 421589).
    EXPECT_NE(work.readFile("temp/primer3/input.txt").find("\nEXCLUDED_REGION=219,1\n"), std::string::npos);
    for (const bool right : {false, true}) {
        const std::vector<TableRow> rows = primerRows(known.out, right ? "RIGHT TABLE" : "LEFT TABLE", right);
        ASSERT_FALSE(rows.empty()) << known.out;
        for (const TableRow& row : rows) {
            EXPECT_FALSE(covers(row, INDEL)) << row.first << "-" << row.last;
            EXPECT_EQ(row.knownVariants, "0") << row.first << "-" << row.last;
        }
    }
    EXPECT_NE(
        known.out.find("Known variants (CORE_VARIANTS VCF known.vcf.gz): 1 in the window with AF at least "
                       "0.01 (or none\ngiven), kept out of primers; the best pair's primers cover 0 and 0."),
        std::string::npos)
        << known.out;
    std::istringstream pairs(work.readFile("pairs.tsv"));
    std::string line;
    std::getline(pairs, line);
    EXPECT_NE(line.find("\tleft_known_variants\tright_known_variants"), std::string::npos) << line;
    int lines = 0;
    while (std::getline(pairs, line)) {
        ++lines;
        EXPECT_EQ(line.substr(line.size() - 4), "\t0\t0") << line;
    }
    EXPECT_GT(lines, 0);

    // The JSON export, validated against the schema kept in the repository by python3-jsonschema.
    const std::string validate = "python3 -c 'import json, sys, jsonschema\n"
                                 "run = json.load(open(sys.argv[1]))\n"
                                 "jsonschema.validate(run, json.load(open(sys.argv[2])))\n"
                                 "kept = run[\"settings\"][\"known_variants\"][\"kept_out\"]\n"
                                 "print(len(run[\"pairs\"]), kept[0][\"position\"], kept[0][\"af\"], "
                                 "run[\"pairs\"][0][\"right\"][\"known_variants\"])' "
                                 "run.json " QUORLEN_SOURCE_DIR "/data/quorlen-run.schema.json";
    const ProgramRun valid = work.run(validate);
    ASSERT_EQ(valid.exitStatus, 0) << valid.err;
    EXPECT_EQ(valid.out, std::to_string(lines) + " 421808 0.08 0\n");
}

TEST_F(KnownVariantsRun, AWindowCrowdedWithVariantsLeavesNoPairAndNamesThem) {
    // Every fifth base of the window but the SNP, as chr20 (the contig is "20"), no room for a primer.
    std::string vcf = "##fileformat=VCFv4.2\n#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n";
    const std::string window = fastaBases(work.file("db/chr20.fa")).substr(SNP - 151, 300);
    int variants = 0;
    for (int i = 0; i < 300; i += 5) {
        const int position = SNP - 150 + i;
        if (position == SNP)
            continue;
        const std::string reference(1, window[i]);
        vcf += "chr20\t" + std::to_string(position) + "\t.\t" + reference + "\t" +
               (reference == "A" ? "C" : "A") + "\t.\tPASS\t.\n";
        ++variants;
    }
    work.writeFile("crowded.vcf", vcf);
    const ProgramRun run = design("-'CORE_VARIANTS VCF' crowded.vcf");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("known variants of contig '20' are read as chromosome 'chr20' of crowded.vcf"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Primer3 proposed no primer pair for SNP 421740:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("  no primer may cover the " + std::to_string(variants) +
                           " known variants of the window (CORE_VARIANTS VCF): chr20:421590 "),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("No primer pair for SNP 421740"), std::string::npos);
}

} // namespace
