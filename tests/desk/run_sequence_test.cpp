// One run of the Run button without a window: what the design step sees, what the list and the plots are
// given, the progress process's messages and run state, a failed design, the exports a run removes and
// writes, and a run refused while another holds the working folder.
#include "desk/run_sequence.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <tuple>
#include <unistd.h>
#include <utility>

#include "core/config/setting_keys.h"
#include "core/config/workdir_lock.h"
#include "desk/progress_channel.h"
#include "support/scored_primer.h"
#include "support/scratch.h"

namespace {

using namespace settingKey;

// The window's inputs: the X entry sums the first two values from the 3' end, Y reads the 5' end.
runInputs sampleInputs() {
    return {"contig.fa", "120", "15", "db.fa", "SORT", "HITS", "3'1-3'2", "5'1", "DRAW"};
}

// One Primer3 pair whose score stores answer the three keys of sampleInputs.
void designPair(primerSet& set) {
    for (auto [side, name, pos, seq] :
         {std::tuple{&set.left, "L0", 100, "ACGTA"}, std::tuple{&set.right, "R0", 140, "TTGCA"}}) {
        scoreStore& scores = *addScoredPrimer(*side, name, pos, seq).scores;
        scores("SORT") = "2";
        scores("HITS") = "0,1,1";
        scores("DRAW") = "1,2,4,8,16";
    }
    set.left[0].partner = &set.right[0];
    set.right[0].partner = &set.left[0];
}

// The progress messages written so far, without their "msgNNNNN=" keys.
std::vector<std::string> progressMessages() {
    std::vector<std::string> messages;
    std::istringstream lines(readFile("pio.msg"));
    for (std::string line; std::getline(lines, line);)
        messages.push_back(line.substr(line.find('=') + 1));
    return messages;
}

// Each test runs inside a fresh folder, where the progress files go, with the echo of messages off.
class RunSequence : public ::testing::Test {
protected:
    void SetUp() override {
        savedDirectory = std::filesystem::current_path();
        std::filesystem::current_path(scratch.path());
        savedEcho = cio[SHOW_PROGRESS];
        cio(SHOW_PROGRESS) = "NO";
        settings(PRIMER3_SIZEFED) = "150";
        settings(BLAST_DATABASE_PATH) = "db";
        settings(PRIMER3_TEMP_PATH) = "temp/primer3";
        settings(BLAST_TEMP_PATH) = "temp/blast";
        // The JSON export names the contig's record.
        contig.setHeader(">contig");
        openProgressChannel();
    }
    void TearDown() override {
        cio(SHOW_PROGRESS) = savedEcho;
        std::filesystem::current_path(savedDirectory);
    }

    // What a design step hands back: the outcome, no primers and the fixture's contig as its window.
    DesignedRun handedBack(RunOutcome outcome = RunOutcome{}) const {
        return {std::move(outcome), {}, contig};
    }

    // Runs with design as the design step; what the list is given is recorded in shown, in order.
    RunOutcome run(designStep design) {
        resultListView list{
            [this](std::vector<resultSection>& sections) {
                shown.push_back("rows, run state " + readFile("pio.status"));
                listed = sections;
            },
            [this](const std::string& reason) { shown.push_back("export failure: " + reason); },
            [this] { shown.push_back("rows forgotten"); },
            [this](const summaryBand& band) { bandHeadings.push_back(band.heading); }};
        runTargets targets{settings, runSettings,       set,         contig, plots, tables,
                           list,     std::move(design), primer3Edits};
        std::streambuf* savedErr = std::cerr.rdbuf(err.rdbuf());
        const RunOutcome outcome = runSequence(sampleInputs(), targets);
        std::cerr.rdbuf(savedErr);
        return outcome;
    }

    ScratchDir scratch{"run-sequence"};
    std::filesystem::path savedDirectory;
    std::string savedEcho;
    settingLoader settings{""};
    RunSettings runSettings;
    primerSet set;
    fastaLoader contig;
    plotModel plots;
    std::ostringstream tables, err;
    std::vector<std::string> shown;
    std::vector<std::string> bandHeadings;
    std::vector<resultSection> listed;
    unsavedPrimer3 primer3Edits;
};

TEST_F(RunSequence, TheDesignSeesTheInputsThenItsPrimersTakeTheLastOnesPlaceAndAreListedAndPlotted) {
    // A last run's primers and plot groups, which stand while the design runs and go once it has succeeded.
    designPair(set);
    plots.left.groups.resize(1);
    plots.left.groups[0].primer = &set.left[0];
    plots.right.groups.resize(1);
    plots.right.groups[0].primer = &set.right[0];
    contig.offset = 1000;
    std::vector<std::string> seen;
    const RunOutcome outcome = run([&](const RunSettings& designedRun, const RunHooks& hooks) {
        for (const char* key : {SNP_CONTIG_PATH, SNP_LOC, GARANTEE_SIZE, BLAST_CONTIG_FILENAME})
            seen.push_back(settings[key]);
        seen.push_back(readFile("pio.status"));
        EXPECT_EQ(designedRun.target.snpPosition, 120);
        EXPECT_EQ(designedRun.target.margin, 15);
        EXPECT_EQ(designedRun.target.contigFile, "contig.fa");
        // The modes' keys, so that the design names one the plug-in does not answer.
        EXPECT_EQ(designedRun.keys.sortKey, "SORT");
        EXPECT_EQ(designedRun.keys.hitbarKey, "HITS");
        EXPECT_EQ(set.left.size(), 1u);
        EXPECT_EQ(plots.left.groups.size(), 1u);
        EXPECT_TRUE(shown.empty()) << "the last rows went before the design had succeeded";
        DesignedRun designed = handedBack();
        designPair(designed.set);
        hooks.pairScored(1, 1);
        return designed;
    });
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(seen, (std::vector<std::string>{"contig.fa", "120", "15", "db.fa", "run=yes\n"}));
    // The run's settings are those the list keeps for Resort.
    EXPECT_EQ(runSettings.target.snpPosition, 120);
    EXPECT_EQ(runSettings.keys.sortKey, "SORT");

    // The last run's rows went before its primers; the new rows under the sort and hit-bar keys are shown
    // while the run is still on.
    EXPECT_EQ(shown, (std::vector<std::string>{"rows forgotten", "rows, run state run=yes\n"}));
    ASSERT_EQ(bandHeadings.size(), 1u) << "the listing's summary band comes with its rows";
    EXPECT_EQ(bandHeadings[0].rfind("Best pair (the first row of BEST-PAIRED PRIMERS)", 0), 0u)
        << bandHeadings[0];
    ASSERT_EQ(listed.size(), 4u);
    ASSERT_EQ(listed[0].rows.size(), 1u);
    EXPECT_EQ(listed[0].rows[0].cells, (std::array<std::string, 3>{"2.00", "L0 1100,5 ACGTA", ".0.1.1"}));
    ASSERT_EQ(listed[3].rows.size(), 1u);
    EXPECT_EQ(listed[3].rows[0].cells[2], "R0 1140,5 TTGCA  41 bp, Tm ?/?");
    EXPECT_NE(tables.str().find("1100,5 ACGTA"), std::string::npos) << tables.str();

    // The plots from the entries under the draw key: X = 1 + 2, Y = 16.
    ASSERT_EQ(plots.left.groups.size(), 1u);
    ASSERT_EQ(plots.right.groups.size(), 1u);
    EXPECT_EQ(plots.left.groups[0].primer, &set.left[0]);
    EXPECT_EQ(plots.left.groups[0].point.label, "L0:3.00,16.00");
    EXPECT_DOUBLE_EQ(plots.right.axes.maxX, 3 * 1.1);

    EXPECT_EQ(readFile("pio.status"), "run=no\n");
    EXPECT_EQ(progressMessages(), (std::vector<std::string>{
                                      "Run Clicked", "Start Real Stuff", "blasting and scoring primer 1 of 1",
                                      "Display Results", "Draw Primer 5'/3' Plots", "Run Completed"}));
    EXPECT_EQ(readFile("pio.progress"), "val=150.00\n");
}

TEST_F(RunSequence, AFailedDesignIsToldAndTheLastResultStaysListedAndPlottedWithANoteSayingWhose) {
    // Nothing listed yet: the sections alone, and the note says only why.
    RunOutcome outcome = run([this](const RunSettings&, const RunHooks&) {
        return handedBack(RunOutcome{"cannot read the contig contig.fa"});
    });
    EXPECT_EQ(outcome.failure, "cannot read the contig contig.fa");
    EXPECT_NE(err.str().find("run failed: cannot read the contig contig.fa\n"), std::string::npos)
        << err.str();
    ASSERT_EQ(listed.size(), 4u);
    for (const resultSection& section : listed)
        EXPECT_TRUE(section.rows.empty()) << section.title;
    EXPECT_EQ(keptResultNote(outcome, set), "This run failed: cannot read the contig contig.fa");

    // A run that succeeds, then one that fails: the first one's primers stay, listed again and plotted, with
    // the settings they were designed with.
    run([this](const RunSettings&, const RunHooks&) {
        DesignedRun designed = handedBack();
        designPair(designed.set);
        return designed;
    });
    EXPECT_EQ(keptResultNote(RunOutcome{}, set), "");
    settings(SNP_LOC) = "7";
    shown.clear();
    outcome = run([this](const RunSettings& designedRun, const RunHooks&) {
        EXPECT_EQ(designedRun.target.snpPosition, 120);
        return handedBack(RunOutcome{"Primer3 crashed"});
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"rows, run state run=yes\n"})) << "the rows were forgotten";
    ASSERT_EQ(listed.size(), 4u);
    ASSERT_EQ(listed[0].rows.size(), 1u);
    EXPECT_EQ(listed[0].rows[0].cells[1], "L0 100,5 ACGTA");
    ASSERT_EQ(set.left.size(), 1u);
    ASSERT_EQ(plots.left.groups.size(), 1u);
    EXPECT_EQ(plots.left.groups[0].primer, &set.left[0]);
    EXPECT_EQ(runSettings.target.snpPosition, 120);
    EXPECT_EQ(keptResultNote(outcome, set),
              "These results belong to the previous run: this run failed: Primer3 crashed");
    EXPECT_EQ(readFile("pio.status"), "run=no\n");
    EXPECT_EQ(progressMessages().back(), "Run Completed");
}

TEST_F(RunSequence, ThePrimer3PagesUnsavedEditsReachTheRunThatReadsTheirFileThroughACopy) {
    settings(PRIMER3_CONSTRAINTS) = "primer3.conf";
    settings(PRIMER3_TEMP_PATH) = "p3";
    std::filesystem::create_directory("p3");
    writeFile("primer3.conf", "PRIMER_NUM_RETURN=20\n");
    settingLoader edited{""};
    edited("PRIMER_NUM_RETURN") = "2";
    edited("PRIMER_PRODUCT_SIZE_RANGE") = "100-200";
    const struct {
        std::string file;
        std::string read;
    } cases[] = {{"./primer3.conf", "p3/edited-constraints.txt"}, {"other.conf", "primer3.conf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        primer3Edits = {&edited, c.file};
        std::string constraints, text;
        run([&](const RunSettings& designedRun, const RunHooks&) {
            constraints = designedRun.primer3.constraints;
            text = readFile(constraints);
            return handedBack();
        });
        EXPECT_EQ(constraints, c.read);
        EXPECT_EQ(text, c.read == "primer3.conf"
                            ? "PRIMER_NUM_RETURN=20\n"
                            : "PRIMER_NUM_RETURN=2\nPRIMER_PRODUCT_SIZE_RANGE=100-200\n");
    }
    EXPECT_EQ(readFile("primer3.conf"), "PRIMER_NUM_RETURN=20\n") << "the user's file changed before Save";
}

TEST_F(RunSequence, TheBarFollowsTheRunAsAWholeAndIsFullOnlyOnceItHasEnded) {
    std::vector<std::string> values;
    run([&](const RunSettings&, const RunHooks& hooks) {
        for (int stage = 1; stage <= 3; ++stage) {
            hooks.progressMessage("stage " + std::to_string(stage) + " of 3: searching");
            hooks.progressValue(0, 1);
            values.push_back(readFile("pio.progress"));
            hooks.progressValue(1, 1);
            values.push_back(readFile("pio.progress"));
        }
        return handedBack();
    });
    // Each stage a third of the design's 95 per cent; the run's end fills the bar.
    EXPECT_EQ(values, (std::vector<std::string>{"val=0.00\n", "val=47.50\n", "val=47.50\n", "val=95.00\n",
                                                "val=95.00\n", "val=142.50\n"}));
    EXPECT_EQ(readFile("pio.progress"), "val=150.00\n");
}

TEST_F(RunSequence, SettingsThatDoNotReadFailTheRunWithoutADesign) {
    settings(PRIMER3_SIZEFED) = "1.5e2";
    runSettings.target.snpPosition = 7;
    bool designed = false;
    const RunOutcome outcome = run([&](const RunSettings&, const RunHooks&) {
        designed = true;
        return handedBack();
    });
    EXPECT_FALSE(designed);
    EXPECT_EQ(outcome.failure,
              "window half-size '1.5e2' (CORE_PRIMER3_SIZEFED) is not a whole number: write digits only");
    EXPECT_NE(err.str().find("run failed: window half-size '1.5e2'"), std::string::npos) << err.str();
    EXPECT_EQ(runSettings.target.snpPosition, 7) << "the last run's settings stay for Resort";
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(readFile("pio.status"), "run=no\n");
}

TEST_F(RunSequence, AnExportThatCannotBeWrittenIsShownAfterTheRowsAndTheOthersAreNotLeft) {
    settings(PCR_EXPORT_TSV) = "pairs.tsv";
    settings(PCR_EXPORT_PRODUCTS) = "products.tsv";
    settings(EXPORT_BED) = "no-such-folder/pairs.bed";
    run([this](const RunSettings&, const RunHooks&) {
        DesignedRun designed = handedBack();
        designPair(designed.set);
        return designed;
    });
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], "rows, run state run=yes\n");
    EXPECT_EQ(shown[2].rfind("export failure: ", 0), 0u) << shown[2];
    EXPECT_NE(shown[2].find("no-such-folder/pairs.bed"), std::string::npos) << shown[2];
    EXPECT_EQ(listed[3].rows.size(), 1u);
    // Written before the BED file failed, then taken back: a run's exports stand all together or not at all.
    EXPECT_FALSE(std::filesystem::exists("pairs.tsv"));
    EXPECT_FALSE(std::filesystem::exists("products.tsv"));
}

// The exports an earlier run left, each holding "earlier".
void writeEarlierExports(settingLoader& settings) {
    settings(PCR_EXPORT_TSV) = "pairs.tsv";
    settings(PCR_EXPORT_PRODUCTS) = "products.tsv";
    settings(EXPORT_JSON) = "run.json";
    for (const char* file : {"pairs.tsv", "products.tsv", "run.json"})
        writeFile(file, "earlier\n");
}

bool anyExportExists() {
    for (const char* file : {"pairs.tsv", "products.tsv", "run.json"})
        if (std::filesystem::exists(file))
            return true;
    return false;
}

TEST_F(RunSequence, AFailedRunLeavesNoExportOfAnEarlierRunAndAResortOfItWritesNone) {
    for (const bool settingsRead : {true, false}) {
        SCOPED_TRACE(settingsRead ? "a failed design" : "settings that do not read");
        writeEarlierExports(settings);
        settings(PRIMER3_SIZEFED) = settingsRead ? "150" : "1.5e2";
        const RunOutcome outcome =
            run([this](const RunSettings&, const RunHooks&) { return handedBack(RunOutcome{"no contig"}); });
        EXPECT_FALSE(outcome.ok());
        EXPECT_FALSE(anyExportExists());
        // Resort lists the failed run's empty sections again, and writes no header-only export for it.
        resortResult(set, contig, "SORT", "HITS", runSettings, tables,
                     {[](std::vector<resultSection>&) {}, [](const std::string&) {}, [] {},
                      [](const summaryBand&) {}});
        EXPECT_FALSE(anyExportExists());
    }
    settings(PRIMER3_SIZEFED) = "150";
}

TEST_F(RunSequence, AnEarlierExportThatCannotBeRemovedFailsTheRunNamingItBeforeTheDesign) {
    writeEarlierExports(settings);
    std::filesystem::remove("products.tsv");
    std::filesystem::create_directories("products.tsv/inside");
    bool designed = false;
    const RunOutcome outcome = run([&](const RunSettings&, const RunHooks&) {
        designed = true;
        return handedBack();
    });
    EXPECT_FALSE(designed);
    EXPECT_NE(outcome.failure.find("cannot remove the export products.tsv (CORE_PCR_EXPORT PRODUCTS)"),
              std::string::npos)
        << outcome.failure;
    EXPECT_NE(err.str().find("run failed: cannot remove the export products.tsv"), std::string::npos)
        << err.str();
    EXPECT_FALSE(std::filesystem::exists("pairs.tsv")) << "removed before the one that could not be";
    EXPECT_EQ(readFile("run.json"), "earlier\n")
        << "not reached: the run failed at the first it could not remove";
}

TEST_F(RunSequence, WhileAnotherRunHoldsTheFolderARunDoesNotStartAndSaysWhichRunHoldsIt) {
    designPair(set);
    writeEarlierExports(settings);
    std::string error;
    std::optional<FileLock> console = lockWorkingFolder("quorlen-cli", error);
    ASSERT_TRUE(console) << error;
    bool designed = false;
    const RunOutcome refused = run([&](const RunSettings&, const RunHooks&) {
        designed = true;
        return handedBack();
    });
    const std::string holder = "another Quorlen run (quorlen-cli, pid " + std::to_string(::getpid()) +
                               ") is using this working folder; wait for it to end or lay out another folder "
                               "with scripts/prepare-workdir.sh";
    EXPECT_EQ(refused.failure, holder);
    EXPECT_EQ(err.str(), "run failed: " + holder + "\n");
    // Nothing started: the last result, its rows and the exports stand, and the progress process saw nothing.
    EXPECT_FALSE(designed);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(set.left.size(), 1u);
    EXPECT_EQ(readFile("pairs.tsv"), "earlier\n");
    EXPECT_EQ(readFile("pio.status"), "run=no\n");
    EXPECT_TRUE(progressMessages().empty());
    // Nor does a Resort rewrite the exports: the list stands, and why shows as an export failure.
    std::vector<std::string> resorted;
    resortResult(set, contig, "SORT", "HITS", runSettings, tables,
                 {[&](std::vector<resultSection>&) { resorted.push_back("rows"); },
                  [&](const std::string& reason) { resorted.push_back(reason); }, [] {},
                  [&](const summaryBand&) { resorted.push_back("band"); }});
    EXPECT_EQ(resorted, std::vector<std::string>{holder});

    // Once the other run ends, a run holds the folder in its turn, named as the desktop, to its end.
    console.reset();
    std::string whileDesigning;
    const RunOutcome held = run([&](const RunSettings&, const RunHooks&) {
        std::string refusal;
        EXPECT_FALSE(lockWorkingFolder("quorlen-cli", refusal));
        whileDesigning = refusal;
        DesignedRun designed = handedBack();
        designPair(designed.set);
        return designed;
    });
    EXPECT_TRUE(held.ok()) << held.failure;
    EXPECT_NE(whileDesigning.find("(quorlen-desk, pid " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << whileDesigning;
    EXPECT_TRUE(lockWorkingFolder("quorlen-cli", error)) << "released when the run ended: " << error;
}

} // namespace
