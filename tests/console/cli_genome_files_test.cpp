// quorlen-cli (and quorlen-batch's genome) end to end on phage lambda with a contig or a BLAST database it
// cannot take as it stands: two records of one name, the database's path given where its name goes, a
// database that is no FASTA file or sits in a folder that cannot be written. Each fails the run before
// anything is designed, saying which file and what is wrong with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/unwritable_folder.h"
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

// A database the run cannot take, as each search engine says it: the site index's build names what is
// wrong, and quorlen-blastall does before makeblastdb would fail on it. Lambda is the contig throughout.
TEST(CliGenomeFiles, ADatabaseThatIsNoFastaFileSaysWhichItIs) {
    const struct {
        const char* name;
        std::string database;
        std::string prepare;
        std::string indexSays; // after "cannot index 'db/<database>': "
        std::string blastSays; // with BLAST's search
    } cases[] = {
        {"gzip-compressed", "lambda.fa.gz", "gzip -k db/lambda.fa",
         "it is gzip-compressed: unpack it first (gunzip -k db/lambda.fa.gz)",
         "quorlen-blastall: cannot index database 'db/lambda.fa.gz': it is gzip-compressed: unpack it first "
         "(gunzip -k db/lambda.fa.gz)"},
        {"missing", "missing.fa", "", "it does not exist",
         "quorlen-blastall: database 'db/missing.fa' not found: no such FASTA file and no BLAST index files"},
        {"without a header line", "bare.fa", "tail -n +2 db/lambda.fa > db/bare.fa",
         "its first line does not begin with '>': it is no FASTA file",
         "quorlen-blastall: cannot index database 'db/bare.fa': its first line does not begin with '>': it "
         "is "
         "no FASTA file"},
        {"two records of one name", "twice.fa", TWICE, NAMED_TWICE,
         "warning: the bases of the BLAST database db/twice.fa cannot be read: " + std::string(NAMED_TWICE) +
             "; where the primers bind stays unknown"},
    };
    for (const auto& c : cases) {
        const std::vector<std::pair<std::string, std::string>> settings = {
            {"CORE_SNP_CONTIG PATH", "db/lambda.fa"}, {"CORE_BLAST_CONTIG FILENAME", c.database}};
        expectRefused({c.name, settings, c.prepare,
                       "the site index of 'db/" + c.database + "' cannot be used: cannot index 'db/" +
                           c.database + "': " + c.indexSays});
        SCOPED_TRACE(std::string(c.name) + ", BLAST's search");
        TempWorkdir work;
        for (const auto& [key, value] : settings)
            work.setSetting(key, value);
        work.setSetting("CORE_PCR_SEARCH ENGINE", "BLAST");
        if (!c.prepare.empty()) {
            ASSERT_EQ(work.run(c.prepare).exitStatus, 0) << c.prepare;
        }
        const ProgramRun run = work.run(CLI);
        // BLAST searches a database of names given twice as well; only where the primers bind is unknown.
        EXPECT_EQ(run.exitStatus, c.database == "twice.fa" ? 0 : 1) << run.err;
        EXPECT_NE(run.err.find(c.blastSays), std::string::npos) << run.err;
    }
}

TEST(CliGenomeFiles, ABatchsGenomeWithTwoRecordsOfOneNameMakesEachOfItsLinesBadSayingSo) {
    TempWorkdir work;
    ASSERT_EQ(work.run(TWICE).exitStatus, 0);
    work.writeFile("snps.tsv", "id\tcontig\tposition\nleft\tfirst\t10000\nright\tsecond\t500\n");
    const ProgramRun run = work.run("bin/quorlen-batch -g db/twice.fa -o out snps.tsv");
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    const std::string reason =
        "cannot read " + work.file("db/twice.fa") + " as an indexable FASTA file: " + NAMED_TWICE;
    EXPECT_EQ(occurrences(work.readFile("out/summary.tsv"), reason), 2) << work.readFile("out/summary.tsv");
    EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
}

// A shared genome whose folder those who design with it cannot write, before anyone indexed it: the message
// says the first run indexes it there and how its owner does that once; done so, the folder serves runs
// as it stands.
TEST(CliGenomeFiles, AGenomeFolderThatCannotBeWrittenBeforeItsFirstIndexSaysHowItsOwnerIndexesIt) {
    TempWorkdir work;
    ASSERT_EQ(work.run("mkdir shared && cp db/lambda.fa shared/").exitStatus, 0);
    work.setSetting("CORE_BLAST_DATABASE PATH", "shared");
    work.setSetting("CORE_SNP_CONTIG PATH", "db/lambda.fa");
    {
        UnwritableFolder folder(work.file("shared"));
        if (!folder.holds())
            GTEST_SKIP() << "this file system lets a new file be made in an unwritable folder";
        const ProgramRun refused = work.run(CLI);
        EXPECT_EQ(refused.exitStatus, 1);
        EXPECT_NE(refused.err.find("quorlen-cli: the site index of 'shared/lambda.fa' cannot be used: cannot "
                                   "build the index of 'shared/lambda.fa': the first run indexes a database "
                                   "beside it and needs to write in shared (cannot create the lock file "
                                   "shared/lambda.fa.sites.lock: "),
                  std::string::npos)
            << refused.err;
        EXPECT_NE(refused.err.find("); index it once as the folder's owner, with one quorlen-cli run in a "
                                   "working folder whose settings name it (quorlen-batch --index builds this "
                                   "index alone)\n"),
                  std::string::npos)
            << refused.err;
    }
    // The owner's one run, as the message says; then the folder cannot be written again, and runs go on.
    ASSERT_EQ(work.run(CLI).exitStatus, 0);
    const std::string pairs = work.readFile("pairs.tsv");
    UnwritableFolder folder(work.file("shared"));
    const ProgramRun after = work.run(CLI);
    EXPECT_EQ(after.exitStatus, 0) << after.err;
    EXPECT_EQ(work.readFile("pairs.tsv"), pairs);
}

} // namespace
