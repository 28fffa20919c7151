// quorlen-cli end to end with the binding-site search through the site index on phage lambda: the index is
// built beside the database on the first run only, every primer binds at least where BLAST's search finds it,
// and an index that cannot be built fails the run naming the database.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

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

} // namespace
