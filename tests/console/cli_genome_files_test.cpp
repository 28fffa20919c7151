// quorlen-cli end to end on phage lambda with a contig or a BLAST database it cannot take as it stands:
// two records of one name, the database's path given where its name goes, a database that is no FASTA
// file. Each fails the run before anything is designed, saying which file and what is wrong with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/workdir.h"

namespace {

const char* const CLI = "bin/quorlen-cli";

struct Refusal {
    const char* name;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string prepare; // a shell command run in the working folder first
    std::string message; // a part of the last line of standard error
};

// Lambda cut into records named first, second and first again: the second "first" would never be found.
const char* const TWICE = "awk 'NR == 1 { print \">first\"; next } NR == 300 { print \">second\" } "
                          "NR == 500 { print \">first\" } { print }' db/lambda.fa > db/twice.fa";
const char* const NAMED_TWICE = "two of its records are named 'first' (header lines 1 and 501): rename one";

void expectRefused(const Refusal& c, const std::string& command = CLI) {
    SCOPED_TRACE(c.name);
    TempWorkdir work;
    for (const auto& [key, value] : c.settings)
        work.setSetting(key, value);
    if (!c.prepare.empty()) {
        ASSERT_EQ(work.run(c.prepare).exitStatus, 0) << c.prepare;
    }
    const ProgramRun run = work.run(command);
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    std::string last = run.err;
    while (!last.empty() && last.back() == '\n')
        last.pop_back();
    last = last.substr(last.rfind('\n') + 1);
    EXPECT_EQ(last.rfind("quorlen-cli: ", 0), 0u) << run.err;
    EXPECT_NE(last.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("BEST-PAIRED TABLE"), std::string::npos) << run.out;
}

TEST(CliGenomeFiles, AContigWithTwoRecordsOfOneNameIsRefusedNamingItAndBothHeaderLines) {
    const Refusal cases[] = {
        {"its first record taken",
         {{"CORE_SNP_CONTIG PATH", "db/twice.fa"}, {"CORE_SNP_LOC", "10000"}},
         TWICE,
         std::string("contig db/twice.fa cannot be read: ") + NAMED_TWICE},
        {"the record named",
         {{"CORE_SNP_CONTIG PATH", "db/twice.fa"},
          {"CORE_SNP_CONTIG RECORD", "second"},
          {"CORE_SNP_LOC", "500"}},
         TWICE,
         std::string("contig file db/twice.fa cannot be indexed to find record 'second': ") + NAMED_TWICE},
        {"lines of several lengths, read by a scan",
         {{"CORE_SNP_CONTIG PATH", "db/scanned.fa"}, {"CORE_SNP_LOC", "10000"}},
         std::string(TWICE) + " && sed '3s/^.//' db/twice.fa > db/scanned.fa",
         std::string("contig db/scanned.fa cannot be read: ") + NAMED_TWICE},
    };
    for (const Refusal& c : cases)
        expectRefused(c);
}

TEST(CliGenomeFiles, TheDatabasesPathGivenAsItsNameIsSaidWithTheNameToGive) {
    // The natural mistake: the second value names the file from the working folder, not inside db.
    expectRefused(
        {"path as the second value",
         {},
         "",
         "the BLAST database file 'db/lambda.fa' (CORE_BLAST_CONTIG FILENAME) is not in the database "
         "folder 'db' (CORE_BLAST_DATABASE PATH): there is no db/db/lambda.fa; give its name there, e.g. "
         "lambda.fa, as quorlen-cli's second value or in CORE_BLAST_CONTIG FILENAME"},
        std::string(CLI) + " db/lambda.fa db/lambda.fa 20000");
    expectRefused({"a file of another folder",
                   {},
                   "mkdir other && cp db/lambda.fa other/",
                   "there is no db/other/lambda.fa; give its name there, as quorlen-cli's second value or in "
                   "CORE_BLAST_CONTIG FILENAME, or set CORE_BLAST_DATABASE PATH to its folder 'other'"},
                  std::string(CLI) + " db/lambda.fa other/lambda.fa 20000");
}

} // namespace
