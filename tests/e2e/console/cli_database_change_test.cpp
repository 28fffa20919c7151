// quorlen-cli end to end with BLAST's binding-site search on phage lambda whose database file changes where
// its time does not show it: edited with its size and time kept, or replaced by a shorter copy with an
// older time. Its .fai and BLAST database are rebuilt, saying so, and the run gives a fresh working
// directory's answer; a touch or a move rebuilds nothing; a folder that cannot be written keeps the .fai
// in memory.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/workdir.h"

namespace {

namespace fs = std::filesystem;

const char* const CLI = "bin/quorlen-cli";
const char* const DATABASE = "db/lambda.fa";
const std::string FAI_REBUILT = "db/lambda.fa changed since its index was built: rebuilding its .fai\n";
const std::string BLAST_REBUILT =
    "quorlen-blastall: db/lambda.fa changed since its index was built: rebuilding its BLAST database\n";

void useBlast(TempWorkdir& work) {
    work.setSetting("CORE_PCR_SEARCH ENGINE", "BLAST");
}

// Every base complemented, not reversed: the same size and layout, and primers that bind nowhere else.
std::string complemented(const std::string& fasta) {
    std::string text = fasta;
    for (std::size_t at = text.find('\n'); at < text.size(); ++at) {
        const std::string from = "ACGT", to = "TGCA";
        const std::size_t base = from.find(text[at]);
        if (base != std::string::npos)
            text[at] = to[base];
    }
    return text;
}

// A FASTA file of one record in lines of 70 bases, as lambda's.
std::string fastaOf(const std::string& bases) {
    std::string text = ">lambda\n";
    for (std::size_t at = 0; at < bases.size(); at += 70)
        text += bases.substr(at, 70) + "\n";
    return text;
}

// Lambda's first 30,000 bases, the SNP at 20,000 inside.
std::string shortLambda(const TempWorkdir& work) {
    return work.contig().substr(0, 30000);
}

// The short lambda with a copy of the SNP's surroundings after it, so that its primers bind twice, once
// past where the short one ends.
void useLongDatabase(TempWorkdir& work) {
    const std::string bases = work.contig();
    work.writeFile(DATABASE, fastaOf(bases.substr(0, 30000) + bases.substr(19500, 1000)));
}

std::string pairsOfFreshRun(const std::string& fasta) {
    TempWorkdir fresh;
    useBlast(fresh);
    fresh.writeFile(DATABASE, fasta);
    const ProgramRun run = fresh.run(CLI);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return fresh.readFile("pairs.tsv");
}

unsigned long long inodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(CliDatabaseChange, ADatabaseChangedWhereItsTimeDoesNotShowIsIndexedAgain) {
    using Change = std::function<void(TempWorkdir&)>;
    const struct {
        const char* what;
        Change change;
    } cases[] = {
        {"edited with its size and time kept",
         [](TempWorkdir& work) {
             const fs::path fasta = work.file(DATABASE);
             const auto time = fs::last_write_time(fasta);
             work.writeFile(DATABASE, complemented(work.readFile(DATABASE)));
             fs::last_write_time(fasta, time);
         }},
        {"replaced by a shorter copy with an older time",
         [](TempWorkdir& work) {
             const fs::path fasta = work.file(DATABASE);
             const std::string shorter = fastaOf(shortLambda(work));
             work.writeFile(DATABASE, shorter);
             fs::last_write_time(fasta, fs::last_write_time(fasta) - std::chrono::hours(24));
         }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        TempWorkdir work;
        useBlast(work);
        useLongDatabase(work);
        const ProgramRun first = work.run(CLI);
        ASSERT_EQ(first.exitStatus, 0) << first.err;
        const std::string before = work.readFile("pairs.tsv");

        change(work);
        const ProgramRun changed = work.run(CLI);
        ASSERT_EQ(changed.exitStatus, 0) << changed.err;
        EXPECT_EQ(occurrences(changed.err, FAI_REBUILT), 1) << changed.err;
        EXPECT_EQ(occurrences(changed.err, BLAST_REBUILT), 1) << changed.err;
        const std::string after = work.readFile("pairs.tsv");
        EXPECT_NE(after, before) << "the change shows in no answer";
        EXPECT_EQ(after, pairsOfFreshRun(work.readFile(DATABASE)));

        const ProgramRun again = work.run(CLI);
        EXPECT_EQ(again.err.find("changed since"), std::string::npos) << again.err;
    }
}

TEST(CliDatabaseChange, ATouchOrAMoveRebuildsNothingAndUpdatesTheRecords) {
    TempWorkdir work;
    useBlast(work);
    ASSERT_EQ(work.run(CLI).exitStatus, 0);
    const std::string pairs = work.readFile("pairs.tsv");
    const std::string fasta = work.file(DATABASE);
    const unsigned long long fai = inodeOf(fasta + ".fai"), volume = inodeOf(fasta + ".nsq");
    const auto indexed = fs::last_write_time(fasta + ".nsq");
    const std::string records =
        work.readFile("db/lambda.fa.fai.source") + work.readFile("db/lambda.fa.blastdb.source");

    fs::last_write_time(fasta, fs::last_write_time(fasta) + std::chrono::hours(1));
    fs::rename(fasta, fasta + ".moved");
    fs::rename(fasta + ".moved", fasta);
    const ProgramRun run = work.run(CLI);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err.find("changed since"), std::string::npos) << run.err;
    EXPECT_EQ(inodeOf(fasta + ".fai"), fai) << "the .fai was rebuilt";
    EXPECT_EQ(inodeOf(fasta + ".nsq"), volume) << "the BLAST database was rebuilt";
    EXPECT_EQ(fs::last_write_time(fasta + ".nsq"), indexed) << "the BLAST database was rebuilt";
    EXPECT_NE(work.readFile("db/lambda.fa.fai.source") + work.readFile("db/lambda.fa.blastdb.source"),
              records)
        << "the records keep the old times";
    EXPECT_EQ(work.readFile("pairs.tsv"), pairs);
}

// The BLAST database is brought up to date by quorlen-blastall alone, the .fai left stale; the run then
// cannot write the database's folder (run as another user when this one is root, whom no mode stops).
TEST(CliDatabaseChange, AStaleFaiInAFolderThatCannotBeWrittenIsRebuiltInMemory) {
    TempWorkdir work;
    useBlast(work);
    ASSERT_EQ(work.run(CLI).exitStatus, 0);
    const fs::path fasta = work.file(DATABASE);
    const auto time = fs::last_write_time(fasta);
    const std::string edited = complemented(work.readFile(DATABASE));
    work.writeFile(DATABASE, edited);
    fs::last_write_time(fasta, time);
    work.writeFile("probe.in", ">probe\nACGTACGTACGTACGTACGT\n");
    const ProgramRun indexed =
        work.run("bin/quorlen-blastall -p blastn -i probe.in -o probe.out -d db/lambda.fa -m 5");
    ASSERT_EQ(indexed.exitStatus, 0) << indexed.err;
    ASSERT_NE(indexed.err.find(BLAST_REBUILT), std::string::npos) << indexed.err;
    const std::string fai = work.readFile("db/lambda.fa.fai");

    ASSERT_EQ(work.run("chmod -R a+rwX . && chmod a-w db").exitStatus, 0);
    const std::string as = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const ProgramRun run = work.run(as + CLI);
    work.run("chmod u+w db");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(
        run.err.find("db/lambda.fa changed since its index was built: rebuilding its .fai in memory, as "
                     "db cannot be written\n"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("quorlen-blastall"), std::string::npos) << run.err;
    EXPECT_EQ(work.readFile("db/lambda.fa.fai"), fai);
    EXPECT_EQ(work.readFile("pairs.tsv"), pairsOfFreshRun(edited));
}

} // namespace
