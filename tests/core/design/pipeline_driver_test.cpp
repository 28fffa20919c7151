// The design run in process, on phage lambda with the real tools: window, naming, sharing, call counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

#include "core/config/setting_keys.h"
#include "core/config/setting_loader.h"
#include "core/design/combination_check.h"
#include "core/design/pipeline_driver.h"
#include "core/sequence/fasta_loader.h"
#include "core/text/progress_hook.h"
#include "support/desk_process.h"
#include "support/run_hooks.h"
#include "support/wait_until.h"
#include "support/workdir.h"

namespace {

std::vector<std::pair<int, int>> progressCalls;
void recordProgress(int done, int total) {
    progressCalls.emplace_back(done, total);
}

std::vector<std::string> progressMessages;
void recordMessage(std::string text) {
    progressMessages.push_back(text);
}

int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Runs the pipeline inside the working directory with its settings, as quorlen-cli would.
class DriverRun : public ::testing::Test {
protected:
    void SetUp() override {
        char here[PATH_MAX];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        previousDir = here;
        // Count the BLAST and plug-in runs through logging wrappers around the real programs.
        work.writeFile("log-blast.sh",
                       "#!/bin/sh\necho \"$@\" >> blast.log\nexec bin/quorlen-blastall \"$@\"\n");
        work.writeFile("log-scorer.sh",
                       "#!/bin/sh\necho \"$@\" >> scorer.log\nexec bin/quorlen-scorer \"$@\"\n");
        ASSERT_EQ(work.run("chmod +x log-blast.sh log-scorer.sh && touch blast.log scorer.log").exitStatus,
                  0);
        // The wrapper keeps the options of the shipped BLAST command.
        configIO<std::string, std::string> shipped("", "");
        shipped.loadFile(work.file("quorlen.conf"), false);
        const std::string blastCommand = shipped[settingKey::BLAST_BIN_PATH];
        const std::size_t options = blastCommand.find(' ');
        loggedBlast = "./log-blast.sh" + (options == std::string::npos ? "" : blastCommand.substr(options));
        work.setSetting("CORE_BLAST_BIN PATH", loggedBlast);
        work.setSetting("CORE_PLUGIN_SCORER_CMD", "./log-scorer.sh");
        // These tests count each primer's own search; the batch before them has tests of its own.
        work.setSetting(settingKey::BLAST_BATCH_SEARCH, "NO");
    }

    void TearDown() override { ASSERT_EQ(chdir(previousDir.c_str()), 0); }

    RunOutcome runPipeline() {
        EXPECT_EQ(chdir(work.path().c_str()), 0);
        cio.loadFile("quorlen.conf", false);
        progressCalls.clear();
        return perform_real_stuff(set, recordProgress);
    }

    TempWorkdir work;
    primerSet set;
    std::string previousDir;
    std::string loggedBlast;
};

TEST_F(DriverRun, CutsTheWindowAroundTheSnpAndTargetsIt) {
    work.setSetting("CORE_SNP_LOC", "1000");
    work.setSetting("CORE_PRIMER3_SIZEFED", "100");
    work.setSetting("CORE_GARANTEE SIZE", "10");
    ASSERT_TRUE(runPipeline().ok());
    EXPECT_EQ(fasta.offset, 899);
    EXPECT_EQ(work.readFile("temp/primer3/seq.txt"), "SEQUENCE=" + work.contig().substr(899, 200));
    EXPECT_NE(work.readFile("temp/primer3/input.txt").find("\nTARGET=91,21\n="), std::string::npos);
    for (const Primer_data& left : set.left)
        EXPECT_LT(fasta.local2Global(left.pos + left.len - 1), 990);
    for (const Primer_data& right : set.right)
        EXPECT_GT(fasta.local2Global(right.pos - right.len + 1), 1010);
}

// runDesign itself: the window comes back with the primers, the run's hooks hear it alone, and the hooks
// installed before it are back after it.
TEST_F(DriverRun, ARunHandsBackItsWindowAndHearsOnlyTheHooksItIsGiven) {
    work.setSetting("CORE_SNP_LOC", "1000");
    work.setSetting("CORE_PRIMER3_SIZEFED", "100");
    ASSERT_EQ(chdir(work.path().c_str()), 0);
    cio.loadFile("quorlen.conf", false);
    RunSettings settings;
    std::string error;
    ASSERT_TRUE(readRunSettings(cio, settings, error)) << error;
    progressMessages.clear();
    installRunHooks(progressMessagesTo(recordMessage));
    std::vector<std::pair<int, int>> scored;
    RunHooks hooks;
    hooks.pairScored = [&scored](int done, int total) { scored.emplace_back(done, total); };
    DesignedRun run = runDesign(settings, hooks);
    const bool earlierHooksBack = static_cast<bool>(installedRunHooks().progressMessage);
    installRunHooks(RunHooks());
    ASSERT_TRUE(run.outcome.ok()) << run.outcome.failure;
    EXPECT_TRUE(earlierHooksBack);
    EXPECT_TRUE(progressMessages.empty()) << progressMessages.front();
    EXPECT_EQ(run.window.offset, 899);
    EXPECT_EQ(run.window.getSequence(), work.contig().substr(899, 200));
    ASSERT_FALSE(run.set.left.empty());
    EXPECT_EQ(scored.size(), run.set.left.size());
    EXPECT_EQ(scored.back(),
              std::make_pair(static_cast<int>(run.set.left.size()), static_cast<int>(run.set.left.size())));
    // Moved out of the run, the pairs still point at each other.
    const DesignedRun moved = std::move(run);
    EXPECT_EQ(moved.set.left[0].partner, &moved.set.right[0]);
    EXPECT_EQ(moved.set.right[0].partner, &moved.set.left[0]);
}

TEST_F(DriverRun, SharedLeftPrimerIsSearchedAndScoredOnce) {
    ASSERT_TRUE(runPipeline().ok());
    ASSERT_FALSE(set.left.empty());
    const std::string fixedLeft = set.left.front().seq.toString();

    // Primer3 now proposes five pairs around one given left primer.
    work.setSetting("PRIMER_LEFT_INPUT", fixedLeft, "primer3.conf");
    work.setSetting("PRIMER_NUM_RETURN", "5", "primer3.conf");
    work.writeFile("blast.log", "");
    work.writeFile("scorer.log", "");
    ASSERT_TRUE(runPipeline().ok());
    ASSERT_EQ(set.left.size(), 5u);
    ASSERT_EQ(set.right.size(), 5u);

    std::set<std::string> rightSequences;
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(set.left[i].seq.toString(), fixedLeft);
        EXPECT_EQ(set.left[i].name, "L0");
        EXPECT_EQ(set.left[i].scores, set.left[0].scores);
        EXPECT_EQ(set.left[i].ss, 10000.0);
        EXPECT_EQ(set.left[i].partner, &set.right[i]);
        EXPECT_EQ(set.right[i].partner, &set.left[i]);
        rightSequences.insert(set.right[i].seq.toString());
        EXPECT_EQ(progressCalls.at(i), std::make_pair(static_cast<int>(i) + 1, 5));
    }
    ASSERT_NE(set.left[0].scores, nullptr);
    EXPECT_NE((*set.left[0].scores)["THREEPRIME"], "");
    const int searches = 1 + static_cast<int>(rightSequences.size());
    // Each primer's own search; the shipped site index, not BLAST, finds where they bind.
    EXPECT_EQ(lineCount(work.readFile("blast.log")), searches);
    EXPECT_EQ(lineCount(work.readFile("scorer.log")), searches);
    EXPECT_EQ(set.right.back().name, "R" + std::to_string(rightSequences.size() - 1));

    // With BLAST's search for where they bind, one more search of all of them.
    work.setSetting(settingKey::PCR_SEARCH_ENGINE, "BLAST");
    work.writeFile("blast.log", "");
    ASSERT_TRUE(runPipeline().ok());
    EXPECT_EQ(lineCount(work.readFile("blast.log")), searches + 1);
}

// Each record's name and scores, to compare two runs.
std::vector<std::string> scoresOf(const std::vector<Primer_data>& records) {
    std::vector<std::string> scores;
    for (const Primer_data& record : records) {
        std::string line = record.name + " " + record.seq.toString();
        for (const char* key : {"HITS", "THREEPRIME", "GAPONLY", "BASEHITS"})
            line += std::string(" ") + (*record.scores)[key];
        scores.push_back(line);
    }
    return scores;
}

TEST_F(DriverRun, TheBatchedSearchSearchesAllPrimersOnceFirstAndChangesNoScore) {
    work.setSetting("PRIMER_NUM_RETURN", "4", "primer3.conf");
    ASSERT_TRUE(runPipeline().ok());
    const std::vector<std::string> left = scoresOf(set.left), right = scoresOf(set.right);
    const std::vector<std::string> alone = linesOf(work.readFile("blast.log"));

    work.setSetting(settingKey::BLAST_BATCH_SEARCH, "YES");
    work.writeFile("blast.log", "");
    progressMessages.clear();
    installRunHooks(progressMessagesTo(recordMessage));
    const RunOutcome outcome = runPipeline();
    installRunHooks(RunHooks());
    ASSERT_TRUE(outcome.ok()) << outcome.failure;
    EXPECT_EQ(scoresOf(set.left), left);
    EXPECT_EQ(scoresOf(set.right), right);
    // One search of every distinct primer, then each primer's own call exactly as before.
    const std::vector<std::string> calls = linesOf(work.readFile("blast.log"));
    ASSERT_EQ(calls.size(), alone.size() + 1);
    EXPECT_NE(calls[0].find("temp/blast/primer-batch.in"), std::string::npos) << calls[0];
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.end()), alone);
    const int distinct = static_cast<int>(std::set<std::string>(left.begin(), left.end()).size() +
                                          std::set<std::string>(right.begin(), right.end()).size());
    EXPECT_EQ(lineCount(work.readFile("temp/blast/primer-batch.in")), 2 * distinct);
    EXPECT_NE(std::find(progressMessages.begin(), progressMessages.end(),
                        "searching " + std::to_string(distinct) + " primers at once"),
              progressMessages.end());
    EXPECT_TRUE(std::filesystem::exists(work.file("temp/blast/search-cache")));

    // Off again: every primer is searched alone, with nothing kept from the batch.
    work.setSetting(settingKey::BLAST_BATCH_SEARCH, "NO");
    ASSERT_TRUE(runPipeline().ok());
    EXPECT_FALSE(std::filesystem::exists(work.file("temp/blast/search-cache")));
}

// What the BLAST search of all primers at once had done when the run announced its next stage: whether it
// had started (waited for, as it starts beside the run) and whether it had ended. The search waits until the
// run announces stage 2, so only a run that waited for it before then sees it ended there, however slow the
// machine.
struct BatchAtStage {
    bool started = false;
    bool ended = false;
};
std::map<std::string, BatchAtStage> batchAtStage;

void recordBatchAtStage(std::string text) {
    if (text.rfind("stage ", 0) != 0)
        return;
    BatchAtStage seen;
    waitUntil([] { return std::filesystem::exists("batch.started"); }, 120);
    seen.started = std::filesystem::exists("batch.started");
    seen.ended = std::filesystem::exists("batch.ended");
    const std::string stage = text.substr(0, text.find(':'));
    batchAtStage.emplace(stage, seen); // the first step's
    if (stage == "stage 2 of 3")
        writeFile("stage-2.announced", "");
}

TEST_F(DriverRun, TheSearchOfAllPrimersAtOnceRunsBesideTheIndexSearchAndItsFailureEndsTheRun) {
    // The batch call marks its start and end, and ends only once the run has announced stage 2 (or after
    // two minutes, when the run waits for it before then).
    work.writeFile("batch-blast.sh",
                   "#!/bin/sh\n"
                   "case \"$*\" in *primer-batch.in*) batch=yes; touch batch.started;; esac\n"
                   "i=0; while [ -n \"$batch\" ] && [ ! -e stage-2.announced ] && [ $i -lt 2400 ]; do\n"
                   "  sleep 0.05; i=$((i + 1)); done\n"
                   "bin/quorlen-blastall \"$@\" || exit $?\n"
                   "[ -z \"$batch\" ] || touch batch.ended\n"
                   "[ -z \"$batch\" ] || [ ! -e batch.fails ]\n");
    ASSERT_EQ(work.run("chmod +x batch-blast.sh").exitStatus, 0);
    work.setSetting("CORE_BLAST_BIN PATH", "./batch-blast.sh -F F");
    work.setSetting(settingKey::BLAST_BATCH_SEARCH, "YES");
    batchAtStage.clear();
    installRunHooks(progressMessagesTo(recordBatchAtStage));
    RunOutcome outcome = runPipeline();
    ASSERT_TRUE(outcome.ok()) << outcome.failure;
    // Started before the binding-site search, still running when it ended, waited for before the scoring.
    ASSERT_EQ(batchAtStage.count("stage 1 of 3"), 1u);
    EXPECT_TRUE(batchAtStage["stage 1 of 3"].started);
    EXPECT_FALSE(batchAtStage["stage 2 of 3"].ended);
    EXPECT_TRUE(batchAtStage["stage 3 of 3"].ended);

    // A batch that fails ends the run, named, once its search is done; nothing of it is left behind.
    work.writeFile("batch.fails", "");
    std::filesystem::remove(work.file("batch.started"));
    outcome = runPipeline();
    installRunHooks(RunHooks());
    EXPECT_FALSE(outcome.ok());
    EXPECT_NE(outcome.failure.find("the search of all primers at once failed: BLAST (./batch-blast.sh -F F) "
                                   "failed with exit status 1"),
              std::string::npos)
        << outcome.failure;
    EXPECT_TRUE(set.left.empty());
    for (const auto& entry : std::filesystem::directory_iterator(work.file("temp/blast")))
        EXPECT_EQ(entry.path().filename().string().find("primer-batch.out"), std::string::npos)
            << entry.path();
}

TEST_F(DriverRun, ProgressMessagesReachAnInstalledHookOnly) {
    progressMessages.clear();
    ASSERT_TRUE(runPipeline().ok());
    EXPECT_TRUE(progressMessages.empty());

    installRunHooks(progressMessagesTo(recordMessage));
    RunOutcome outcome = runPipeline();
    installRunHooks(RunHooks());
    ASSERT_TRUE(outcome.ok());
    const std::string pairs = std::to_string(set.left.size());
    ASSERT_GE(progressMessages.size(), 11u);
    const std::vector<std::string> opening = {
        "preparing for primer3....",
        "design step 1 of 3: window ±150, products and pairs as the Primer3 settings say",
        "loading fasta sequence to feed into primer3", "primer3ing....",
        "primer3ing returns " + pairs + " pairs of primers"};
    EXPECT_EQ(std::vector<std::string>(progressMessages.begin(), progressMessages.begin() + 5), opening);
    EXPECT_EQ(progressMessages[5], "checking " + std::to_string(combinationsToCheck(set).size()) +
                                       " combinations with primer3....");
    EXPECT_EQ(progressMessages[6], "Blasting and Scoring..... ");
    // The long stages of the step, each announced: where the primers bind, then their scoring pair by pair.
    EXPECT_EQ(progressMessages[7].rfind("stage 1 of 2: searching where the ", 0), 0u) << progressMessages[7];
    EXPECT_EQ(progressMessages[8], "stage 2 of 2: searching and scoring the primers of " + pairs + " pairs");
    EXPECT_EQ(progressMessages[9], "calling plugin ./log-scorer.sh THREEPRIME:0:1.3 GAPONLY:1.25:0");
    EXPECT_EQ(progressMessages[10], "plugin returns");
}

TEST_F(DriverRun, ContigFromTheDatabaseFolder) {
    work.setSetting("CORE_SNP_CONTIG PATH", "[rfb]");
    ASSERT_TRUE(runPipeline().ok());
    EXPECT_EQ(fasta.getHeader().rfind(">gi|9626243|", 0), 0u);
}

// Bases cut into lines of width, each ended by "\n".
std::string fastaLines(const std::string& bases, std::size_t width) {
    std::string text;
    for (std::size_t at = 0; at < bases.size(); at += width)
        text += bases.substr(at, width) + "\n";
    return text;
}

TEST_F(DriverRun, TheWindowComesFromTheNamedRecordOfAManyRecordContig) {
    const std::string lambda = work.contig();
    const std::string first = lambda.substr(0, 3000), second = lambda.substr(19000, 2000),
                      third = lambda.substr(30000, 4000);
    work.writeFile("genome.fa", ">chr1 the first\n" + fastaLines(first, 60) + ">chr2\n" +
                                    fastaLines(second, 13) + ">chr3\n" + fastaLines(third, 77));
    work.writeFile("ragged.fa", ">a\n" + fastaLines(first, 60) + first.substr(0, 70) + "\n");
    ASSERT_EQ(work.run("gzip -k genome.fa").exitStatus, 0);
    work.setSetting(settingKey::SNP_CONTIG_PATH, "genome.fa");
    work.setSetting(settingKey::SNP_LOC, "1000");
    work.setSetting(settingKey::PRIMER3_SIZEFED, "100");
    work.setSetting("PRIMER_NUM_RETURN", "2", "primer3.conf");

    const struct {
        const char* record;
        std::string header, bases;
    } found[] = {{"", ">chr1 the first", first}, {"chr3", ">chr3", third}, {"chr2", ">chr2", second}};
    for (const auto& c : found) {
        SCOPED_TRACE(std::string("record '") + c.record + "'");
        work.setSetting(settingKey::SNP_CONTIG_RECORD, c.record);
        const RunOutcome outcome = runPipeline();
        ASSERT_TRUE(outcome.ok()) << outcome.failure;
        EXPECT_EQ(fasta.getHeader(), c.header);
        EXPECT_EQ(fasta.offset, 899);
        EXPECT_EQ(work.readFile("temp/primer3/seq.txt"), "SEQUENCE=" + c.bases.substr(899, 200));
        EXPECT_FALSE(set.left.empty());
    }

    const struct {
        const char *file, *record, *position, *failure;
    } refused[] = {
        {"genome.fa", "chr7", "1000", "contig file genome.fa has no record named 'chr7'"},
        {"genome.fa", "chr2", "2001",
         "SNP position 2001 lies past the end of contig 'chr2' in genome.fa, which is 2000 bases long"},
        {"ragged.fa", "a", "1000",
         "contig file ragged.fa cannot be indexed to find record 'a': its lines differ in length: line 52 "
         "holds 70 bases, the lines before it in record 'a' 60, so its bases cannot be read through a .fai "
         "index: rewrap it to lines of one length (e.g. seqkit seq -w 60)"},
        {"genome.fa.gz", "chr2", "1000",
         "contig genome.fa.gz is gzip-compressed: unpack it first (gunzip -k genome.fa.gz)"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.file) + " record '" + c.record + "'");
        work.setSetting(settingKey::SNP_CONTIG_PATH, c.file);
        work.setSetting(settingKey::SNP_CONTIG_RECORD, c.record);
        work.setSetting(settingKey::SNP_LOC, c.position);
        const RunOutcome outcome = runPipeline();
        EXPECT_EQ(outcome.failure, c.failure);
        EXPECT_TRUE(set.left.empty());
    }
}

TEST_F(DriverRun, FailedRunLeavesNoPrimers) {
    ASSERT_TRUE(runPipeline().ok());
    ASSERT_FALSE(set.left.empty());
    work.setSetting("CORE_PLUGIN_SCORER_CMD", "true");
    RunOutcome outcome = runPipeline();
    EXPECT_FALSE(outcome.ok());
    EXPECT_TRUE(set.left.empty());
    EXPECT_TRUE(set.right.empty());
}

// Lambda with a low-complexity stretch before the SNP at 19900, which Primer3 must take as the left primer.
void layOutMaskedPrimer(TempWorkdir& work, const std::string& primer) {
    const std::string bases = work.contig();
    work.writeFile("db/masked.fa", ">masked\n" + bases.substr(0, 19800) + "GGCATCGATTGCAAGTCCA" + primer +
                                       "TTGCAG" + bases.substr(19800) + "\n");
    work.setSetting("CORE_BLAST_CONTIG FILENAME", "masked.fa");
    work.setSetting("CORE_SNP_CONTIG PATH", "[rfb]");
    work.setSetting("CORE_SNP_LOC", "19900");
    work.setSetting("PRIMER_LEFT_INPUT", primer, "primer3.conf");
    work.setSetting("PRIMER_PICK_ANYWAY", "1", "primer3.conf");
}

TEST_F(DriverRun, PrimerThatBlastFindsNowhereIsMarkedAndReported) {
    // Legacy BLAST's low-complexity filter masks such primers whole; the shipped settings turn it off.
    for (const std::string primer : {"TGTGTGTGTGTGTGTGTGCAT", "AAAAGAAAAAGAAAAGAAAACCCAA"}) {
        for (bool filtered : {false, true}) {
            SCOPED_TRACE(primer + (filtered ? " with -F T" : " with the shipped settings"));
            layOutMaskedPrimer(work, primer);
            work.setSetting("CORE_BLAST_BIN PATH", filtered ? "./log-blast.sh -F T" : loggedBlast);
            progressMessages.clear();
            installRunHooks(progressMessagesTo(recordMessage));
            RunOutcome outcome = runPipeline();
            installRunHooks(RunHooks());
            ASSERT_TRUE(outcome.ok()) << outcome.failure;
            ASSERT_FALSE(set.left.empty());
            EXPECT_EQ(set.left.front().seq.toString(), primer);
            EXPECT_EQ(set.left.front().foundNowhere, filtered);
            EXPECT_EQ(set.left.back().foundNowhere, filtered) << "records of one sequence share the mark";
            const bool reported = std::any_of(progressMessages.begin(), progressMessages.end(), [&](auto& m) {
                return m.find("primer L0 " + primer + " nowhere") != std::string::npos;
            });
            EXPECT_EQ(reported, filtered);
            EXPECT_FALSE(set.right.front().foundNowhere);
        }
    }
}

} // namespace
