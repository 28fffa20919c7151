// quorlen-blastall run on phage lambda through the real blastn and makeblastdb.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/pipeline/blast_adaptor.h"
#include "core/pipeline/shell_command.h"
#include "core/sequence/alignment_file.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

// Each test unpacks the lambda genome into a scratch folder of its own, runs the built program
// through the shell and judges it by exit status, stderr and the files it leaves. Primers are cut
// from the genome at known places, so the expected row is known before the search. The path is
// run, then readFile on the report, then alignmentLines and hasLine, which compare lower case
// bases because the report prints them so. Later tests change the FASTA or its folder between runs
// to see when the index beside it is rebuilt, reused or refused.
std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// One alignment line split at blanks: label, start, bases, end.
struct AlignmentLine {
    // Either QUERY or the subject's ordinal in the database, such as 0 for the single lambda
    // sequence.
    std::string label;
    // Greater than end for a hit on the minus strand.
    long start = 0;
    std::string bases;
    long end = 0;
};

// Keeps the rows from the first QUERY row on whose four fields all parse. Blank lines and the
// marker lines under an insertion fail to parse and drop out, and header text is not tried at all.
std::vector<AlignmentLine> alignmentLines(const std::string& report) {
    std::vector<AlignmentLine> lines;
    std::istringstream in(report);
    std::string text;
    bool seenQuery = false;
    while (std::getline(in, text)) {
        // Set before the row is parsed, so the first QUERY row is itself collected. The header's
        // "Query= " differs in case and does not start the rows.
        seenQuery = seenQuery || text.rfind("QUERY ", 0) == 0;
        std::istringstream words(text);
        AlignmentLine line;
        if (seenQuery && words >> line.label >> line.start >> line.bases >> line.end)
            lines.push_back(line);
    }
    return lines;
}

// All four fields must match, but the row may stand anywhere, so chance hits elsewhere in the
// genome do not disturb a test.
bool hasLine(const std::vector<AlignmentLine>& lines, const std::string& label, long start,
             const std::string& bases, long end) {
    for (const AlignmentLine& line : lines) {
        if (line.label == label && line.start == start && line.bases == bases && line.end == end)
            return true;
    }
    return false;
}

// Every base complemented, not reversed.
std::string complemented(std::string bases) {
    for (char& c : bases) {
        // The two strings share their positions: G is at 2 in the first, and the second has C
        // there. Anything else, such as a line break, is left alone, which keeps the file's lines
        // and size.
        const std::size_t at = std::string("ACGTacgt").find(c);
        if (at != std::string::npos)
            c = "TGCAtgca"[at];
    }
    return bases;
}

// The FASTA file's bases complemented, its header, size and time kept.
void complementInPlace(const fs::path& fasta) {
    // Read before the file is rewritten, because writing sets a new time.
    const auto time = fs::last_write_time(fasta);
    const std::string text = readFile(fasta);
    // The header line stays outside the change, since its own letters a, c, g and t would
    // otherwise be swapped too.
    const std::size_t header = text.find('\n');
    writeFile(fasta, text.substr(0, header) + complemented(text.substr(header)));
    fs::last_write_time(fasta, time);
}

// The members are built in the order they are declared, and dir needs scratch while fasta needs
// dir, so that order must stay.
class BlastallProgram : public ::testing::Test {
protected:
    void SetUp() override {
        unpackLambda(fasta.string());
        genome = fastaBases(fasta.string());
        // The tests cut primers as far in as 30020, so a short or empty genome must stop them here
        // rather than in substr.
        ASSERT_GT(genome.size(), 48000u);
    }

    // Runs the program on a query holding sequence, as the pipeline does; stderr goes to "stderr.txt".
    int run(const std::string& sequence, const fs::path& database, const fs::path& report,
            const std::string& extra = "") {
        // The query goes beside the report, so that folder must exist already, and runs that share
        // a folder overwrite each other's query.
        fs::path query = report.parent_path() / "query.in";
        writeFile(query, ">L0\n" + sequence);
        // Paths are quoted, but runAs and extra are not: the shell has to split them into words.
        // For that reason runAs ends with a blank and extra begins with one.
        std::string command = runAs + shellQuote(QUORLEN_BIN_DIR "/quorlen-blastall") + " -p blastn -i " +
                              shellQuote(query.string()) + " -o " + shellQuote(report.string()) + " -d " +
                              shellQuote(database.string()) + " -m 5" + extra + " 2> " +
                              shellQuote((dir / "stderr.txt").string());
        return runShellCommand(command, "quorlen-blastall").exitStatus;
    }
    // Holds the last run only, as each run's redirection empties the file first.
    std::string errors() const { return readFile(dir / "stderr.txt"); }

    ScratchDir scratch{"quorlen-blastall-test"};
    const fs::path dir{scratch.path()};
    const fs::path fasta{dir / "lambda.fa"};
    std::string genome;
    std::string runAs; // a command the program runs under, e.g. to be another user
};

TEST_F(BlastallProgram, PrimerFromLambdaGivesQueryAndSubjectLines) {
    const std::string primer = genome.substr(1000, 20); // positions 1001..1020
    fs::path report = dir / "L0.out";
    ASSERT_EQ(run(primer, fasta, report), 0) << errors();
    // The FASTA was never indexed, so finding these files shows that the search built the index
    // beside it.
    for (const char* suffix : {".nin", ".nsq", ".nhr"})
        EXPECT_TRUE(fs::exists(fasta.string() + suffix)) << suffix;
    std::string text = readFile(report);
    auto lines = alignmentLines(text);
    EXPECT_TRUE(hasLine(lines, "QUERY", 1, lower(primer), 20)) << text;
    EXPECT_TRUE(hasLine(lines, "0", 1001, lower(primer), 1020)) << text;
    EXPECT_NE(text.find("Query= L0\n"), std::string::npos);

    // The pipeline's own reader takes the QUERY line and the exact hit.
    std::ifstream in(report);
    // The reader keys its records by start position: 1001 is the subject row and 1 is the QUERY
    // row. The count is asserted first because the lines after it dereference what find returns.
    hitRecordSet hits = readBlastReport(in);
    ASSERT_EQ(hits.hits.count(1001), 1u) << text;
    EXPECT_EQ(hits.hits.find(1001)->second.end, 1020);
    EXPECT_EQ(hits.hits.find(1)->second.text, lower(primer));
}

TEST_F(BlastallProgram, ReverseComplementGivesMinusStrandLine) {
    // The row follows the primer's direction, so its bases are the primer's own and its positions
    // run down from 30020 to 30001.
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
    for (const auto& c : cases) {
        fs::path report = dir / "primer.out";
        ASSERT_EQ(run(c.query, fasta, report), 0) << errors();
        std::ifstream in(report.string() + ".alignments");
        std::vector<QueryAlignment> alignments;
        std::string error;
        ASSERT_TRUE(readAlignments(in, alignments, error)) << error;
        // Other sites may match part of the primer, so its own site only has to be among the
        // alignments.
        const bool ownSite = std::any_of(alignments.begin(), alignments.end(), [&](const QueryAlignment& a) {
            return a.subject == 0 && a.queryStart == 1 && a.queryEnd == 20 &&
                   a.subjectStart == c.subjectStart && a.subjectEnd == c.subjectEnd && a.querySeq == c.query;
        });
        EXPECT_TRUE(ownSite) << c.query;
        // One is taken off for the QUERY row. There is just one such row because a 20-base primer
        // fits in a single 60-column block.
        EXPECT_EQ(alignments.size(), alignmentLines(readFile(report)).size() - 1) << "one a report line";
    }
}

TEST_F(BlastallProgram, QueryWithoutHitsGivesNoAlignmentLines) {
    fs::path report = dir / "none.out";
    // Finding nothing is a successful search, with exit status 0 and a report that says so.
    ASSERT_EQ(run("ACGATCGTAGCTAGCTTAGCGATCGATGCA", fasta, report), 0) << errors();
    std::string text = readFile(report);
    EXPECT_NE(text.find("***** No hits found *****"), std::string::npos) << text;
    EXPECT_EQ(text.find("QUERY"), std::string::npos);
}

TEST_F(BlastallProgram, IndexIsRebuiltWhenTheFastaContentChangesWhateverItsTime) {
    const std::string primer = genome.substr(1000, 20);
    // The write time of the .nsq file tells whether the index was built again.
    const fs::path report = dir / "L0.out", volume = fasta.string() + ".nsq";
    const std::string record = fasta.string() + ".blastdb.source";
    ASSERT_EQ(run(primer, fasta, report), 0) << errors();
    // A first build is silent; the rebuilding message is kept for an index that has gone stale.
    EXPECT_EQ(errors(), "");
    const auto indexed = fs::last_write_time(volume);
    const std::string built = readFile(record);

    // A touch: the record takes the new time, the index stays.
    fs::last_write_time(fasta, fs::last_write_time(fasta) + std::chrono::hours(1));
    ASSERT_EQ(run(primer, fasta, report), 0) << errors();
    EXPECT_EQ(errors(), "");
    EXPECT_EQ(fs::last_write_time(volume), indexed) << "an index of the same content was rebuilt";
    EXPECT_NE(readFile(record), built);

    const std::string rebuilt = "quorlen-blastall: " + fasta.string() +
                                " changed since its index was built: rebuilding its BLAST database\n";
    // Edited with its size and time kept: only the complemented primer binds where the primer did.
    complementInPlace(fasta);
    // The edit leaves size and time as they were, so only a look at the content can reveal it. An
    // index left as it was would not have the complemented primer at 1001.
    ASSERT_EQ(run(complemented(primer), fasta, report), 0) << errors();
    EXPECT_EQ(errors(), rebuilt);
    EXPECT_TRUE(hasLine(alignmentLines(readFile(report)), "0", 1001, lower(complemented(primer)), 1020))
        << readFile(report);

    // Replaced by a shorter copy with an older time: what lay past its end is found no more.
    writeFile(fasta, ">short\n" + genome.substr(0, 20000) + "\n");
    // A day older than the first index, so a check that rebuilds only for a newer FASTA would miss
    // this change. The primer from 30001 lies past the 20000 bases that remain, and a stale index
    // would still find it.
    fs::last_write_time(fasta, indexed - std::chrono::hours(24));
    ASSERT_EQ(run(genome.substr(30000, 20), fasta, report), 0) << errors();
    EXPECT_EQ(errors(), rebuilt);
    EXPECT_NE(readFile(report).find("***** No hits found *****"), std::string::npos) << readFile(report);
}

TEST_F(BlastallProgram, RunsSideBySideOnAChangedFastaIndexItOnceAndAnswerAlike) {
    const std::string primer = complemented(genome.substr(1000, 20));
    // This run prepares the rest: it indexes the genome as it is and writes the query.in that the
    // eight runs share. Its report is overwritten by the first of them.
    ASSERT_EQ(run(primer, fasta, dir / "L0.out"), 0) << errors();
    complementInPlace(fasta);
    std::string runs;
    // Each command ends in "&", so all eight run at once and meet the same stale index.
    for (int i = 0; i < 8; ++i)
        runs += shellQuote(QUORLEN_BIN_DIR "/quorlen-blastall") + " -p blastn -i " +
                shellQuote((dir / "query.in").string()) + " -o " +
                shellQuote((dir / ("L" + std::to_string(i) + ".out")).string()) + " -d " +
                shellQuote(fasta.string()) + " -m 5 2> " +
                shellQuote((dir / ("L" + std::to_string(i) + ".err")).string()) + " & ";
    // The closing wait holds the shell until every run has ended. Its own status says nothing of
    // theirs, so their reports are compared below.
    ASSERT_TRUE(runShellCommand(runs + "wait", "quorlen-blastall").ok());
    int rebuilt = 0;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "L" + std::to_string(i);
        EXPECT_EQ(readFile(dir / (name + ".out")), readFile(dir / "L0.out")) << name;
        rebuilt += occurrences(readFile(dir / (name + ".err")), "rebuilding its BLAST database");
    }
    // One run rebuilds and the other seven use its result. The primer is a complemented one, so
    // the row checked next can come only from the new index, and equal reports cannot all be
    // equally stale.
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(hasLine(alignmentLines(readFile(dir / "L0.out")), "0", 1001, lower(primer), 1020));
}

// Run as another user when this one is root, whom no mode stops.
TEST_F(BlastallProgram, AFolderThatCannotBeWrittenFailsTheSearchOfAStaleOrUnindexedDatabaseSayingWhatToDo) {
    const fs::path shared = dir / "shared", database = shared / "lambda.fa";
    fs::create_directory(shared);
    fs::copy_file(fasta, database);
    // Indexed while the folder is still writable, so that the edit that follows makes the index
    // stale.
    ASSERT_EQ(run(genome.substr(1000, 20), database, dir / "L0.out"), 0) << errors();
    complementInPlace(database);
    // The program may run as another user and has to write its report into dir; only the
    // database's folder is to refuse it.
    fs::permissions(dir, fs::perms::all);
    fs::permissions(shared, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    runAs = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    EXPECT_EQ(run(genome.substr(1000, 20), database, dir / "L0.out"), 1);
    // Write permission comes back right after the run, before anything is checked, because an
    // ordinary owner cannot delete files from a folder without it.
    fs::permissions(shared, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(errors(), "quorlen-blastall: " + database.string() +
                            " changed since its index was built, and its BLAST database cannot be rebuilt: " +
                            shared.string() + " cannot be written\n");

    // Never indexed: the first search would index it there, which its owner can do once.
    const fs::path fresh = dir / "fresh", unindexed = fresh / "lambda.fa";
    fs::create_directory(fresh);
    fs::copy_file(fasta, unindexed);
    fs::permissions(fresh, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(run(genome.substr(1000, 20), unindexed, dir / "L0.out"), 1);
    fs::permissions(fresh, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(errors(), "quorlen-blastall: cannot index database '" + unindexed.string() +
                            "': the first search indexes a database beside it and needs to write in " +
                            fresh.string() +
                            ", which cannot be written; index it once as the folder's owner (one quorlen-cli "
                            "run, or quorlen-batch, in a working folder whose settings name it)\n");
}

TEST_F(BlastallProgram, ExistingIndexWithoutFastaIsUsed) {
    // The index is named lambda, and no file has that bare name: the program has to recognise the
    // database by its index files alone.
    ASSERT_TRUE(runShellCommand("cd " + shellQuote(dir.string()) +
                                    " && makeblastdb -in lambda.fa -dbtype nucl -out lambda > /dev/null",
                                "makeblastdb")
                    .ok());
    const std::string primer = genome.substr(1000, 20);
    fs::path report = dir / "L0.out";
    ASSERT_EQ(run(primer, dir / "lambda", report), 0) << errors();
    EXPECT_TRUE(hasLine(alignmentLines(readFile(report)), "0", 1001, lower(primer), 1020));
}

TEST_F(BlastallProgram, PathsWithBlanksQuotesAndSemicolonsWork) {
    fs::path odd = dir / "my data; it's";
    fs::create_directory(odd);
    fs::copy_file(fasta, odd / "lambda.fa");
    const std::string primer = genome.substr(1000, 20);
    // The query is written beside the report, so query, report and database paths all contain a
    // blank, a quote and a semicolon.
    fs::path report = odd / "L0 report;.out";
    ASSERT_EQ(run(primer, odd / "lambda.fa", report), 0) << errors();
    EXPECT_TRUE(hasLine(alignmentLines(readFile(report)), "0", 1001, lower(primer), 1020));
}

TEST_F(BlastallProgram, FailuresExitNonZeroAndLeaveNoOldReport) {
    const std::string primer = genome.substr(1000, 20);
    fs::path report = dir / "L0.out";
    // With all three files present the database counts as found, so the failure comes from blastn
    // reading them and not from the check for a missing database.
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
    for (const auto& [database, extra, status, errorPart] : cases) {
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
