// quorlen-blastall run on phage lambda through the real blastn and makeblastdb.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/pipeline/blast_adaptor.h"
#include "core/pipeline/shell_command.h"
#include "core/sequence/alignment_file.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program through the shell on primers cut from the lambda genome and checks its
// exit status, report, side file and index files. Because a primer is cut at a known offset, its
// hit is known too: substr(1000, 20) must be found at 1001 to 1020. The fixture unpacks the genome
// into a scratch folder, run() writes a one-record query and starts the program, and
// alignmentLines() with hasLine() look for the expected row. Bases are lowered before comparing
// because the report prints them in lower case.
std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// One alignment line split at blanks: label, start, bases, end.
struct AlignmentLine {
    // "QUERY" for the query row, otherwise the subject's number in the database, counted from 0.
    std::string label;
    long start = 0;
    std::string bases;
    // Below start when the hit is on the minus strand.
    long end = 0;
};

// Header lines are skipped until the first QUERY row. After that, blank lines and the marker lines
// under insertions drop out by themselves, since they do not split into a word, a number, a word
// and a number.
std::vector<AlignmentLine> alignmentLines(const std::string& report) {
    std::vector<AlignmentLine> lines;
    std::istringstream in(report);
    std::string text;
    bool seenQuery = false;
    while (std::getline(in, text)) {
        // rfind with position 0 tests for a prefix. The upper case and the blank keep the header's
        // "Query= L0" from matching.
        seenQuery = seenQuery || text.rfind("QUERY ", 0) == 0;
        std::istringstream words(text);
        AlignmentLine line;
        if (seenQuery && words >> line.label >> line.start >> line.bases >> line.end)
            lines.push_back(line);
    }
    return lines;
}

bool hasLine(const std::vector<AlignmentLine>& lines, const std::string& label, long start,
             const std::string& bases, long end) {
    for (const AlignmentLine& line : lines) {
        if (line.label == label && line.start == start && line.bases == bases && line.end == end)
            return true;
    }
    return false;
}

class BlastallProgram : public ::testing::Test {
protected:
    void SetUp() override {
        unpackLambda(fasta.string());
        genome = fastaBases(fasta.string());
        // The tests cut primers at offsets up to 30000, and substr throws beyond the end. A fatal
        // failure in SetUp keeps the test body from running on a short genome.
        ASSERT_GT(genome.size(), 48000u);
    }

    // Runs the program on a query holding sequence, as the pipeline does; stderr goes to "stderr.txt".
    int run(const std::string& sequence, const fs::path& database, const fs::path& report,
            const std::string& extra = "") {
        // The query lies beside the report, so a report in an oddly named folder gives the query
        // an odd path as well. Each run overwrites it.
        fs::path query = report.parent_path() / "query.in";
        writeFile(query, ">L0\n" + sequence);
        // Paths are quoted for the shell, but extra is appended as it is and must begin with a
        // blank.
        std::string command = shellQuote(QUORLEN_BIN_DIR "/quorlen-blastall") + " -p blastn -i " +
                              shellQuote(query.string()) + " -o " + shellQuote(report.string()) + " -d " +
                              shellQuote(database.string()) + " -m 5" + extra + " 2> " +
                              shellQuote((dir / "stderr.txt").string());
        // The exit status is returned instead of a plain success flag because the failure test
        // tells 1 from 2.
        return runShellCommand(command, "quorlen-blastall").exitStatus;
    }
    // Holds the messages of the latest run, since the redirection empties the file each time.
    std::string errors() const { return readFile(dir / "stderr.txt"); }

    // Must be declared before dir and fasta: members are initialised in declaration order, and
    // both paths are built from it.
    ScratchDir scratch{"quorlen-blastall-test"};
    const fs::path dir{scratch.path()};
    const fs::path fasta{dir / "lambda.fa"};
    std::string genome;
};

TEST_F(BlastallProgram, PrimerFromLambdaGivesQueryAndSubjectLines) {
    const std::string primer = genome.substr(1000, 20); // positions 1001..1020
    fs::path report = dir / "L0.out";
    ASSERT_EQ(run(primer, fasta, report), 0) << errors();
    for (const char* suffix : {".nin", ".nsq", ".nhr"})
        EXPECT_TRUE(fs::exists(fasta.string() + suffix)) << suffix;
    std::string text = readFile(report);
    auto lines = alignmentLines(text);
    EXPECT_TRUE(hasLine(lines, "QUERY", 1, lower(primer), 20)) << text;
    EXPECT_TRUE(hasLine(lines, "0", 1001, lower(primer), 1020)) << text;
    EXPECT_NE(text.find("Query= L0\n"), std::string::npos);

    // The pipeline's own reader takes the QUERY line and the exact hit.
    std::ifstream in(report);
    // The reader files rows under their start position, so the QUERY row is found at 1 and the hit
    // at 1001. The count is asserted first because the next line dereferences the lookup.
    hitRecordSet hits = readBlastReport(in);
    ASSERT_EQ(hits.hits.count(1001), 1u) << text;
    EXPECT_EQ(hits.hits.find(1001)->second.end, 1020);
    EXPECT_EQ(hits.hits.find(1)->second.text, lower(primer));
}

// The primer's first base pairs with position 30020, so the row counts down to 30001 while its
// bases still read as the primer does.
TEST_F(BlastallProgram, ReverseComplementGivesMinusStrandLine) {
    const std::string primer = reverseComplement(genome.substr(30000, 20)); // positions 30001..30020
    fs::path report = dir / "R0.out";
    ASSERT_EQ(run(primer, fasta, report), 0) << errors();
    std::string text = readFile(report);
    EXPECT_TRUE(hasLine(alignmentLines(text), "0", 30020, lower(primer), 30001)) << text;
}

TEST_F(BlastallProgram, EachReportHasItsAlignmentsWithSubjectAndStrandBesideIt) {
    const struct {
        std::string query;
        long subjectStart, subjectEnd;
    } cases[] = {
        {genome.substr(1000, 20), 1001, 1020},
        {reverseComplement(genome.substr(30000, 20)), 30020, 30001},
    };
    // Both cases write to the same report path, so the second run must replace the side file along
    // with the report.
    for (const auto& c : cases) {
        fs::path report = dir / "primer.out";
        ASSERT_EQ(run(c.query, fasta, report), 0) << errors();
        std::ifstream in(report.string() + ".alignments");
        std::vector<QueryAlignment> alignments;
        std::string error;
        ASSERT_TRUE(readAlignments(in, alignments, error)) << error;
        // Short chance matches may be listed too, so the test looks for the primer's own site
        // among them instead of expecting a single entry.
        const bool ownSite = std::any_of(alignments.begin(), alignments.end(), [&](const QueryAlignment& a) {
            return a.subject == 0 && a.queryStart == 1 && a.queryEnd == 20 &&
                   a.subjectStart == c.subjectStart && a.subjectEnd == c.subjectEnd && a.querySeq == c.query;
        });
        EXPECT_TRUE(ownSite) << c.query;
        // One is subtracted for the QUERY row. The count works because a 20-base query fits into
        // one block, where each alignment has one row.
        EXPECT_EQ(alignments.size(), alignmentLines(readFile(report)).size() - 1) << "one a report line";
    }
}

// Finding nothing is a success with exit status 0, not an error.
TEST_F(BlastallProgram, QueryWithoutHitsGivesNoAlignmentLines) {
    fs::path report = dir / "none.out";
    ASSERT_EQ(run("ACGATCGTAGCTAGCTTAGCGATCGATGCA", fasta, report), 0) << errors();
    std::string text = readFile(report);
    EXPECT_NE(text.find("***** No hits found *****"), std::string::npos) << text;
    EXPECT_EQ(text.find("QUERY"), std::string::npos);
}

TEST_F(BlastallProgram, IndexIsRebuiltOnlyWhenTheFastaIsNewer) {
    const std::string primer = genome.substr(1000, 20);
    fs::path report = dir / "L0.out";
    ASSERT_EQ(run(primer, fasta, report), 0) << errors();
    fs::path volume = fasta.string() + ".nsq";
    // Clocks set apart by minutes, so the test does not hang on the file system's time resolution.
    auto past = fs::last_write_time(fasta) - std::chrono::hours(1);
    fs::last_write_time(fasta, past);
    // The index files become one minute newer than the FASTA and so count as current. A rebuild
    // would stamp them with the present time, about an hour later, which the check on the .nsq
    // file would notice.
    for (const char* suffix : {".nin", ".nsq", ".nhr"})
        fs::last_write_time(fasta.string() + suffix, past + std::chrono::minutes(1));
    ASSERT_EQ(run(primer, fasta, report), 0) << errors();
    EXPECT_EQ(fs::last_write_time(volume), past + std::chrono::minutes(1))
        << "an up-to-date index was rebuilt";

    // A second record holding the primer shows up only if the index is rebuilt from the newer FASTA.
    std::ofstream(fasta, std::ios::app) << ">added\nTTTT" << primer << "TTTT\n";
    // Two minutes past the base time makes the FASTA newer than the index at one minute. The time
    // is set after the temporary stream has closed, as a later write would change it again.
    fs::last_write_time(fasta, past + std::chrono::minutes(2));
    ASSERT_EQ(run(primer, fasta, report), 0) << errors();
    std::string text = readFile(report);
    // The added record is the second sequence, hence label 1, and its four leading T bases put the
    // primer at 5 to 24.
    EXPECT_TRUE(hasLine(alignmentLines(text), "1", 5, lower(primer), 24)) << text;
}

// The index is named "lambda" while the FASTA is lambda.fa, so no file has exactly the database's
// name and the program has to recognise the index files instead.
TEST_F(BlastallProgram, ExistingIndexWithoutFastaIsUsed) {
    ASSERT_TRUE(runShellCommand("cd " + shellQuote(dir.string()) +
                                    " && makeblastdb -in lambda.fa -dbtype nucl -out lambda > /dev/null",
                                "makeblastdb")
                    .ok());
    const std::string primer = genome.substr(1000, 20);
    fs::path report = dir / "L0.out";
    ASSERT_EQ(run(primer, dir / "lambda", report), 0) << errors();
    EXPECT_TRUE(hasLine(alignmentLines(readFile(report)), "0", 1001, lower(primer), 1020));
}

// The blank, semicolon and apostrophe reach the program in the database, query and report paths,
// and would break a command in which one of them was left unquoted.
TEST_F(BlastallProgram, PathsWithBlanksQuotesAndSemicolonsWork) {
    fs::path odd = dir / "my data; it's";
    fs::create_directory(odd);
    fs::copy_file(fasta, odd / "lambda.fa");
    const std::string primer = genome.substr(1000, 20);
    fs::path report = odd / "L0 report;.out";
    ASSERT_EQ(run(primer, odd / "lambda.fa", report), 0) << errors();
    EXPECT_TRUE(hasLine(alignmentLines(readFile(report)), "0", 1001, lower(primer), 1020));
}

TEST_F(BlastallProgram, FailuresExitNonZeroAndLeaveNoOldReport) {
    const std::string primer = genome.substr(1000, 20);
    fs::path report = dir / "L0.out";
    // The files exist under the right names, so the database is found and the failure comes from
    // blastn itself.
    for (const char* suffix : {".nin", ".nsq", ".nhr"})
        writeFile(dir / (std::string("broken") + suffix), "not a BLAST index\n");
    const struct {
        fs::path database;
        std::string extra;
        int status;
        std::string errorPart;
    } cases[] = {
        {dir / "no such.fa", "", 1, "database '" + (dir / "no such.fa").string() + "' not found"},
        {dir / "broken", "", 1, "blastn failed with exit status"},
        {fasta, " -p blastx", 2, "program 'blastx' is not supported"},
    };
    // Status 1 stands for a search that failed and 2 for a refused command line. The appended "-p
    // blastx" takes effect because it follows "-p blastn".
    for (const auto& [database, extra, status, errorPart] : cases) {
        // The old report holds well-formed rows, which a reader would take for fresh results if a
        // failed search left them there.
        writeFile(report, "QUERY 1 acgt 4\n0 1 acgt 4\n");
        EXPECT_EQ(run(primer, database, report, extra), status) << extra;
        EXPECT_NE(errors().find("quorlen-blastall: "), std::string::npos);
        EXPECT_NE(errors().find(errorPart), std::string::npos) << errors();
        if (status == 1) {
            EXPECT_FALSE(fs::exists(report)) << "an earlier report was left in place";
        }
    }
}

} // namespace
