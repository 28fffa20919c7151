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
    // What builds killed before their chunks' rename left; only this database's are the build's to remove.
    const char* const leftovers[] = {"db/lambda.fa.sites.tmp-Ab12Cd", "db/lambda.fa.sites.tmp-kept",
                                     "db/other.fa.sites.tmp-Ab12Cd"};
    for (const char* file : leftovers)
        work.writeFile(file, "half a chunk");
    ProgramRun first = work.run(CLI);
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    EXPECT_NE(first.out.find(BUILDING), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("indexing chunk 1 of 1: record 'gi|9626243|ref|NC_001416.1|', bases 1 to 48502"),
              std::string::npos)
        << first.out;
    EXPECT_EQ(first.err, "") << "a first build is no rebuild";
    EXPECT_TRUE(std::filesystem::exists(work.file("db/lambda.fa.sites.1")));
    EXPECT_FALSE(std::filesystem::exists(work.file(leftovers[0])));
    EXPECT_TRUE(std::filesystem::exists(work.file(leftovers[1])));
    EXPECT_TRUE(std::filesystem::exists(work.file(leftovers[2])));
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

// The line of the manifest that starts so.
std::string manifestLine(const TempWorkdir& work, const std::string& start) {
    const std::string manifest = work.readFile("db/lambda.fa.sites");
    const std::size_t at = manifest.find("\n" + start);
    return at == std::string::npos ? "" : manifest.substr(at + 1, manifest.find('\n', at + 1) - at - 1);
}

TEST(CliSiteIndex, ADatabaseOnlyTouchedOrMovedKeepsItsIndexAndItsRecordIsUpdated) {
    const std::pair<const char*, const char*> cases[] = {
        {"touched", "touch -d '2030-01-01 00:00:01' db/lambda.fa"},
        {"moved away and back", "mv db/lambda.fa lambda.fa && mv lambda.fa db/lambda.fa"},
        {"replaced by a copy of itself", "cp -p db/lambda.fa copy.fa && mv copy.fa db/lambda.fa"},
    };
    TempWorkdir work;
    ASSERT_EQ(work.run(CLI).exitStatus, 0);
    const std::string pairs = work.readFile("pairs.tsv");
    for (const auto& [what, command] : cases) {
        SCOPED_TRACE(what);
        const std::string recorded = manifestLine(work, "fasta "), chunk = manifestLine(work, "chunk ");
        ASSERT_EQ(work.run(command).exitStatus, 0);
        ProgramRun run = work.run(CLI);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.find(BUILDING), std::string::npos) << "built again";
        EXPECT_EQ(work.readFile("pairs.tsv"), pairs);
        EXPECT_NE(manifestLine(work, "fasta "), recorded) << "the record is not updated";
        EXPECT_EQ(manifestLine(work, "chunk "), chunk);
    }
}

// Flips count bits spread over the file's bytes.
void flipBits(std::string& bytes, int count) {
    for (int i = 0; i < count; ++i)
        bytes[bytes.size() * i / count] ^= static_cast<char>(1 << (i % 8));
}

struct Damage {
    const char* what;
    std::function<void(const TempWorkdir&)> apply;
    const char* said; // the start of the line on standard error
};

const char* const CHUNK = "db/lambda.fa.sites.1";
const char* const MANIFEST = "db/lambda.fa.sites";

const Damage CHUNK_BITS{"a chunk with 20 bits flipped, size and time kept",
                        [](const TempWorkdir& work) {
                            overwriteKeepingTime(work.file(CHUNK), [](std::string& b) { flipBits(b, 20); });
                        },
                        "db/lambda.fa.sites.1 is damaged (its bytes are not those written): rebuilding it\n"};
const Damage CHUNK_ZEROS{
    "a zero-filled chunk",
    [](const TempWorkdir& work) {
        overwriteKeepingTime(work.file(CHUNK), [](std::string& b) { b.assign(b.size(), 0); });
    },
    "db/lambda.fa.sites.1 is damaged (its bytes are not those written): rebuilding it\n"};
// A record that does not exist: with only the size and time checked, no primer bound anywhere.
const Damage DESCRIPTION{"the description edited to 'piece 1 0'",
                         [](const TempWorkdir& work) {
                             overwriteKeepingTime(work.file(MANIFEST), [](std::string& b) {
                                 b.replace(b.find("piece 0 0"), 9, "piece 1 0");
                             });
                         },
                         "db/lambda.fa.sites is damaged: rebuilding the index\n"};

TEST(CliSiteIndex, ADamagedIndexIsRebuiltSayingSoAndTheRunGoesOnAsWithAFreshOne) {
    const Damage damages[] = {
        CHUNK_BITS,
        CHUNK_ZEROS,
        {"a chunk cut short",
         [](const TempWorkdir& work) { std::filesystem::resize_file(work.file(CHUNK), 100); },
         "db/lambda.fa.sites.1 is damaged: 100 bytes, "},
        {"a chunk missing", [](const TempWorkdir& work) { std::filesystem::remove(work.file(CHUNK)); },
         "db/lambda.fa.sites.1 is missing: rebuilding the index\n"},
        DESCRIPTION,
        {"a manifest of the earlier version, which recorded only the size and time",
         [](const TempWorkdir& work) {
             const std::string fasta = work.file("db/lambda.fa");
             work.writeFile(
                 MANIFEST,
                 "quorlen site index 1\nfasta " + std::to_string(std::filesystem::file_size(fasta)) + " " +
                     std::to_string(std::filesystem::last_write_time(fasta).time_since_epoch().count()) +
                     "\nlayout 250000000 1000\nchunk " +
                     std::to_string(std::filesystem::file_size(work.file(CHUNK))) +
                     "\npiece 0 0 48502 48502\n");
         },
         "db/lambda.fa.sites was written by an earlier version of Quorlen: rebuilding the index\n"},
    };
    TempWorkdir work;
    ASSERT_EQ(work.run(CLI).exitStatus, 0);
    const std::string pairs = work.readFile("pairs.tsv");
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        damage.apply(work);
        ProgramRun run = work.run(CLI);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.err.rfind(damage.said, 0), 0u) << run.err;
        EXPECT_EQ(work.readFile("pairs.tsv"), pairs);
        ProgramRun again = work.run(CLI);
        EXPECT_EQ(again.err, "") << "not repaired for good";
    }
}

TEST(CliSiteIndex, WhereTheIndexCannotBeRebuiltTheRunFailsNamingTheFile) {
    const Damage stale{"the database edited, size and time kept",
                       [](const TempWorkdir& work) {
                           overwriteKeepingTime(work.file("db/lambda.fa"), [&work](std::string& b) {
                               b = withLeftPrimerCopied(work, b);
                           });
                       },
                       "db/lambda.fa changed since its index was built and its index cannot be rebuilt: "};
    Damage chunk = CHUNK_ZEROS, description = DESCRIPTION;
    chunk.said = "db/lambda.fa.sites.1 is damaged and cannot be rebuilt: ";
    description.said = "db/lambda.fa.sites is damaged and its index cannot be rebuilt: ";
    for (const Damage& damage : {stale, chunk, description}) {
        SCOPED_TRACE(damage.what);
        TempWorkdir work;
        ASSERT_EQ(work.run(CLI).exitStatus, 0);
        damage.apply(work);
        UnwritableFolder folder(work.file("db"));
        if (!folder.holds())
            GTEST_SKIP() << "this file system lets a new file be made in an unwritable folder";
        ProgramRun run = work.run(CLI);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find(damage.said), std::string::npos) << run.err;
    }
}

} // namespace
