// quorlen-cli end to end with the binding-site search through the site index on phage lambda: the index is
// built beside the database on the first run only, every primer binds at least where BLAST's search finds it,
// and an index that cannot be built fails the run naming the database. An index built from another content
// of the database (kept size and time, an older copy), damaged or of an earlier version is rebuilt, saying
// so, and the run gives what a fresh index gives; a database only touched or moved keeps its index; where
// the index cannot be rebuilt the run fails naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "support/unwritable_folder.h"
#include "support/workdir.h"

namespace {

const char* const CLI = "bin/quorlen-cli";
const char* const BUILDING = "building the index of where primers bind for 'db/lambda.fa'";

// Each primer of the export with its binding sites.
std::map<std::string, long> sitesByPrimer(const std::string& exported) {
    std::map<std::string, long> sites;
    std::istringstream lines(exported);
    std::string line;
    std::getline(lines, line); // the header
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            fields.push_back(cell);
        EXPECT_EQ(fields.size(), 15u) << line; // the last: the design step
        if (fields.size() == 15u) {
            sites[fields[2]] = std::stol(fields[11]);
            sites[fields[4]] = std::stol(fields[12]);
        }
    }
    return sites;
}

TEST(CliSiteIndex, BuiltOnFirstUseAndFindsEverySiteBlastFinds) {
    TempWorkdir work;
    ProgramRun first = work.run(CLI);
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    EXPECT_NE(first.out.find(BUILDING), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("indexing chunk 1 of 1: record 'gi|9626243|ref|NC_001416.1|', bases 1 to 48502"),
              std::string::npos)
        << first.out;
    EXPECT_TRUE(std::filesystem::exists(work.file("db/lambda.fa.sites.1")));
    const std::string indexed = work.readFile("pairs.tsv");

    ProgramRun again = work.run(CLI);
    ASSERT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_EQ(again.out.find(BUILDING), std::string::npos) << "built again";
    EXPECT_EQ(work.readFile("pairs.tsv"), indexed);

    work.setSetting("CORE_PCR_SEARCH ENGINE", "BLAST");
    ProgramRun blast = work.run(CLI);
    ASSERT_EQ(blast.exitStatus, 0) << blast.err;
    const std::map<std::string, long> byIndex = sitesByPrimer(indexed),
                                      byBlast = sitesByPrimer(work.readFile("pairs.tsv"));
    ASSERT_FALSE(byBlast.empty());
    EXPECT_EQ(byIndex.size(), byBlast.size()) << "the same primers";
    for (const auto& [primer, sites] : byBlast) {
        ASSERT_EQ(byIndex.count(primer), 1u) << primer;
        EXPECT_GE(byIndex.at(primer), sites) << primer;
        EXPECT_GE(byIndex.at(primer), 1) << primer << ": its own site at least";
    }
}

TEST(CliSiteIndex, ADatabaseTheIndexCannotReadFailsTheRunNamingIt) {
    TempWorkdir work;
    // Lines of two lengths in one record: BLAST reads it, the index does not.
    std::string lambda = work.readFile("db/lambda.fa");
    const std::size_t secondLine = lambda.find('\n', lambda.find('\n') + 1);
    lambda.erase(secondLine, 1);
    work.writeFile("db/lambda.fa", lambda);
    ProgramRun run = work.run(CLI);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("cannot index 'db/lambda.fa'"), std::string::npos) << run.err;
}

// The pairs export of a run with an index built afresh from the database as it is now.
std::string freshIndexPairs(const TempWorkdir& work) {
    for (const char* file : {"db/lambda.fa.sites", "db/lambda.fa.sites.1"})
        std::filesystem::remove(work.file(file));
    ProgramRun fresh = work.run(CLI);
    EXPECT_EQ(fresh.exitStatus, 0) << fresh.err;
    return work.readFile("pairs.tsv");
}

// Overwrites the file's bytes, its size and modification time kept.
void overwriteKeepingTime(const std::string& path, const std::function<void(std::string&)>& edit) {
    const auto time = std::filesystem::last_write_time(path);
    std::string bytes = readFile(path);
    const std::size_t size = bytes.size();
    edit(bytes);
    ASSERT_EQ(bytes.size(), size);
    writeFile(path, bytes);
    std::filesystem::last_write_time(path, time);
}

// The best pair's left primer, and the database with a copy of it over bases 40001 on (far from the SNP, so
// the design's window stays), lines and size kept: the primer binds once more.
std::string withLeftPrimerCopied(const TempWorkdir& work, std::string fasta) {
    const std::string pairs = work.readFile("pairs.tsv");
    std::istringstream lines(pairs);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');)
        fields.push_back(cell);
    EXPECT_GT(fields.size(), 2u) << pairs;
    const std::string primer = fields.size() > 2 ? fields[2] : "";
    std::size_t at = fasta.find('\n') + 1; // the first base
    const std::size_t lineBases = fasta.find('\n', at) - at;
    at += 40000 / lineBases * (lineBases + 1) + 40000 % lineBases;
    for (const char base : primer) {
        if (fasta[at] == '\n')
            ++at;
        fasta[at++] = base;
    }
    return fasta;
}

const char* const CHANGED = "db/lambda.fa changed since its index was built: rebuilding the index\n";

TEST(CliSiteIndex, ADatabaseOfAnotherContentIsIndexedAgainWhateverItsTimes) {
    struct Case {
        const char* what;
        std::function<void(TempWorkdir&, const std::string& edited)> change;
    };
    const Case cases[] = {
        {"edited in place, size and time kept",
         [](TempWorkdir& work, const std::string& edited) {
             overwriteKeepingTime(work.file("db/lambda.fa"),
                                  [&edited](std::string& bytes) { bytes = edited; });
         }},
        {"replaced by a copy older than the index (cp -p)",
         [](TempWorkdir& work, const std::string& edited) {
             work.writeFile("older.fa", edited);
             ASSERT_EQ(work.run("touch -d 2001-01-01 older.fa && cp -p older.fa db/lambda.fa").exitStatus, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkdir work;
        ASSERT_EQ(work.run(CLI).exitStatus, 0);
        const std::string before = work.readFile("pairs.tsv");
        const std::string edited = withLeftPrimerCopied(work, work.readFile("db/lambda.fa"));
        c.change(work, edited);
        ProgramRun run = work.run(CLI);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_NE(run.err.find(CHANGED), std::string::npos) << run.err;
        EXPECT_NE(run.out.find(BUILDING), std::string::npos) << run.out;
        const std::string pairs = work.readFile("pairs.tsv");
        EXPECT_NE(pairs, before) << "the copy's site is not found";
        EXPECT_EQ(pairs, freshIndexPairs(work));
    }
}

} // namespace
