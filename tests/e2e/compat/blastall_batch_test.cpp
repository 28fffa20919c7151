// quorlen-blastall with the real blastn on phage lambda and the start of chromosome 20: a query file of
// several records is one search whose results answer each record's own search later, never for other
// database files or options, from a damaged entry or from a cache folder that cannot be written or is a
// link, and a primer finds the same hits alone as in a batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "compat/blastall/search_cache.h"
#include "core/system/shell_command.h"
#include "support/scratch.h"
#include "support/unwritable_folder.h"

namespace {

namespace fs = std::filesystem;

class BlastallBatch : public ::testing::Test {
protected:
    void SetUp() override {
        unpackLambda(fasta);
        const std::string genome = fastaBases(fasta);
        primers = {genome.substr(1000, 20), reverseComplement(genome.substr(30000, 20)),
                   "ACGATCGTAGCTAGCTTAGCGATCGATGCA"};
        fs::create_directories(scratch.file("queries"));
    }

    // Runs the program on the query file; true when it exits 0. Its standard error goes to "stderr.txt".
    bool run(const std::string& query, const std::string& report, const std::string& extra = "") {
        const std::string command = shellQuote(QUORLEN_BIN_DIR "/quorlen-blastall") + " -p blastn -i " +
                                    shellQuote(query) + " -o " + shellQuote(report) + " -d " +
                                    shellQuote(fasta) + " -m 5 -F F" + extra + " 2> " +
                                    shellQuote(scratch.file("stderr.txt"));
        return runShellCommand(command, "quorlen-blastall").ok();
    }

    // The report of the primer searched alone, as the pipeline writes its query file.
    std::string ownReport(std::size_t primer, const std::string& extra = "") {
        writeFile(scratch.file("queries/primer.in"), ">primer\n" + primers[primer]);
        const bool ok = run(scratch.file("queries/primer.in"), scratch.file("queries/primer.out"), extra);
        EXPECT_TRUE(ok) << readFile(scratch.file("stderr.txt"));
        return ok ? readFile(scratch.file("queries/primer.out")) : "";
    }

    // Gives every subject in the cache a title blastn never writes, to tell an answer from the cache;
    // sealed again unless the entries are to look damaged.
    void markCachedAnswers(bool seal = true) {
        int entries = 0;
        for (const fs::directory_entry& entry :
             fs::directory_iterator(scratch.file("queries/search-cache"))) {
            std::string text = readFile(entry.path().string());
            const std::optional<std::string_view> body = entryBody(text);
            ASSERT_TRUE(body) << entry.path();
            std::string marked(*body);
            for (std::size_t at = marked.find(LAMBDA_TITLE); at != std::string::npos;
                 at = marked.find(LAMBDA_TITLE))
                marked.replace(at, std::string(LAMBDA_TITLE).size(), CACHED_TITLE);
            writeFile(entry.path().string(),
                      seal ? sealedEntry(marked) : text.substr(0, text.size() - body->size()) + marked);
            ++entries;
        }
        EXPECT_EQ(entries, static_cast<int>(primers.size()));
    }

    static constexpr const char* LAMBDA_TITLE = "Enterobacteria phage lambda";
    static constexpr const char* CACHED_TITLE = "answered from the cache";

    bool searchBatch() {
        std::string records;
        for (std::size_t i = 0; i < primers.size(); ++i)
            records += ">primer" + std::to_string(i + 1) + "\n" + primers[i] + "\n";
        writeFile(scratch.file("queries/primer-batch.in"), records);
        return run(scratch.file("queries/primer-batch.in"), scratch.file("queries/primer-batch.out"));
    }

    ScratchDir scratch{"blastall-batch"};
    std::string fasta = scratch.file("lambda.fa");
    std::vector<std::string> primers;
};

TEST_F(BlastallBatch, EachRecordsOwnSearchIsAnsweredFromTheBatchWithTheSameReport) {
    std::vector<std::string> alone;
    for (std::size_t i = 0; i < primers.size(); ++i)
        alone.push_back(ownReport(i));
    ASSERT_FALSE(fs::exists(scratch.file("queries/search-cache"))) << "a search alone fills no cache";

    ASSERT_TRUE(searchBatch()) << readFile(scratch.file("stderr.txt"));
    const std::string batchReport = readFile(scratch.file("queries/primer-batch.out"));
    for (std::size_t i = 0; i < primers.size(); ++i)
        EXPECT_NE(batchReport.find("Query= primer" + std::to_string(i + 1) + "\n"), std::string::npos)
            << batchReport;
    for (std::size_t i = 0; i < primers.size(); ++i)
        EXPECT_EQ(ownReport(i), alone[i]) << "primer " << i + 1;

    markCachedAnswers();
    EXPECT_NE(ownReport(0).find(CACHED_TITLE), std::string::npos) << "the search ran blastn again";
}

TEST_F(BlastallBatch, OtherOptionsOrARebuiltDatabaseAreNeverAnsweredFromTheCache) {
    ASSERT_TRUE(searchBatch()) << readFile(scratch.file("stderr.txt"));
    markCachedAnswers();
    ASSERT_NE(ownReport(0).find(CACHED_TITLE), std::string::npos);

    EXPECT_EQ(ownReport(0, " -e 0.001").find(CACHED_TITLE), std::string::npos)
        << "another E-value was answered from the cache";
    // Another content, even of the same size and time, makes makeblastdb index it again: the old entries
    // no longer fit.
    const auto time = fs::last_write_time(fasta);
    std::string text = readFile(fasta);
    text[text.size() - 2] = text[text.size() - 2] == 'A' ? 'C' : 'A';
    writeFile(fasta, text);
    fs::last_write_time(fasta, time);
    const std::string rebuilt = ownReport(0);
    EXPECT_EQ(rebuilt.find(CACHED_TITLE), std::string::npos)
        << "a rebuilt database was answered from the cache";
    EXPECT_NE(rebuilt.find(LAMBDA_TITLE), std::string::npos) << rebuilt;
}

TEST_F(BlastallBatch, AnEntryChangedSinceItWasWrittenIsSearchedAgain) {
    ASSERT_TRUE(searchBatch()) << readFile(scratch.file("stderr.txt"));
    markCachedAnswers(false);
    const std::string report = ownReport(0);
    EXPECT_EQ(report.find(CACHED_TITLE), std::string::npos) << "a changed entry was used";
    EXPECT_NE(report.find(LAMBDA_TITLE), std::string::npos) << report;
}

TEST_F(BlastallBatch, ACacheFolderThatCannotBeWrittenIsNotReadAsTheWarningSays) {
    ASSERT_TRUE(searchBatch()) << readFile(scratch.file("stderr.txt"));
    markCachedAnswers();
    UnwritableFolder locked(scratch.file("queries/search-cache"));
    ASSERT_TRUE(locked.holds()) << "cannot make the cache folder unwritable";
    ASSERT_TRUE(searchBatch()) << readFile(scratch.file("stderr.txt"));
    // One line, whatever the system calls the refusal (root meets an immutable folder, others its mode).
    const std::string warning = readFile(scratch.file("stderr.txt"));
    EXPECT_EQ(warning.rfind("quorlen-blastall: warning: the search cache folder '" +
                                scratch.file("queries/search-cache") + "' cannot be written: ",
                            0),
              0u)
        << warning;
    const std::string ending = "(each query will be searched alone)\n";
    EXPECT_EQ(warning.substr(warning.size() - std::min(warning.size(), ending.size())), ending) << warning;
    EXPECT_EQ(occurrences(warning, "\n"), 1) << warning;
    EXPECT_EQ(ownReport(0).find(CACHED_TITLE), std::string::npos) << "an older entry was used";
}

TEST_F(BlastallBatch, ACacheFolderThatIsALinkIsNeitherFollowedNorTrimmed) {
    // The folder the link points to holds a file larger than the cache's bound, written long ago.
    const std::string elsewhere = scratch.file("elsewhere");
    fs::create_directory(elsewhere);
    writeFile(elsewhere + "/reads.bam", "");
    fs::resize_file(elsewhere + "/reads.bam", 270u << 20);
    fs::last_write_time(elsewhere + "/reads.bam", fs::last_write_time(elsewhere) - std::chrono::hours(24));
    fs::create_directory_symlink(elsewhere, scratch.file("queries/search-cache"));

    ASSERT_TRUE(searchBatch()) << readFile(scratch.file("stderr.txt"));
    EXPECT_NE(
        readFile(scratch.file("stderr.txt"))
            .find("search-cache' is a symbolic link, which the search cache does not follow (each query "
                  "will be searched alone)\n"),
        std::string::npos)
        << readFile(scratch.file("stderr.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1)
        << "entries were written through the link";
    EXPECT_EQ(fs::file_size(elsewhere + "/reads.bam"), 270u << 20);
    EXPECT_TRUE(fs::is_symlink(scratch.file("queries/search-cache")));
    EXPECT_NE(ownReport(0).find(LAMBDA_TITLE), std::string::npos);
}

TEST_F(BlastallBatch, APrimerAloneFindsTheShortMatchesItFindsInABatch) {
    // blastn given this primer alone skips the 13-base match at 13,043,634 of chromosome 20, which it finds
    // when other queries come before the primer.
    fasta = scratch.file("chr20.fa");
    unpackChromosome20Start(fasta, 13050000);
    primers = {"GAGACATACTGCCCCTGCCT", "GAGACATACTGCCCCTGCC", "GGCATAAGTGTCAGCGAATG"};
    const std::string alone = ownReport(1);
    EXPECT_NE(alone.find("\n0     13043634 gagacatactgcc------ 13043646\n"), std::string::npos) << alone;
    ASSERT_TRUE(searchBatch()) << readFile(scratch.file("stderr.txt"));
    EXPECT_EQ(ownReport(1), alone);
    EXPECT_EQ(readFile(scratch.file("stderr.txt")), "") << "blastn's messages about the spacers were shown";
}

} // namespace
