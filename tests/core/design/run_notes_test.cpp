// Why a run found no pair: Primer3's reasons and the SNP's place, under one heading, reaching the progress
// log.
#include <gtest/gtest.h>

#include "core/design/run_notes.h"
#include "core/text/progress_hook.h"
#include "support/run_hooks.h"
#include "support/scratch.h"

namespace {

// The hook is a plain function and can hold no state of its own, so the messages gather here. Each
// test that installs it must clear the list first, or it would see the lines of an earlier test.
std::vector<std::string> hookMessages;
void recordHookMessage(std::string text) {
    hookMessages.push_back(text);
}

// SNP 105, 3 bases before the contig's end (108), inside a window of half-size 6 that stops there.
const SnpWindow NEAR_END{"ACGTACGTAC", 98, 105, 2, 6};

// The window starts at 98 and holds 10 bases, so the contig ends at 108. SNP 105 leaves 3 bases,
// the margin takes 2, and 1 remains for a right primer. The left side had 177 acceptable primers
// and so gets no line.
TEST(RunNotes, EmptyResultGetsAHeadingThenIndentedReasons) {
    const Primer3Account account{"considered 716, ok 177", "considered 0, ok 0", "considered 0, ok 0", {"W"}};
    EXPECT_EQ(
        primer3AnswerNotes(account, NEAR_END, 0),
        (std::vector<std::string>{"Primer3 proposed no primer pair for SNP 105:", "  Primer3 warning: W",
                                  "  no right primer: 0 considered",
                                  "  SNP 105 is 3 bases from the contig's end (108): beyond the 2 "
                                  "(CORE_GARANTEE SIZE) every pair encloses, 1 remain for right primers"}));
    // With pairs, only the warning is worth a line: the contig end did not stop the design.
    EXPECT_EQ(primer3AnswerNotes(account, NEAR_END, 3), (std::vector<std::string>{"Primer3 warning: W"}));
}

TEST(RunNotes, ReportReadsTheAnswerFileAndReachesTheProgressLog) {
    ScratchDir dir("quorlen-run-notes");
    // All 93 left primers fell to Ns, while all 5 right ones were acceptable. That is why the
    // contig's end goes unmentioned here, although the window is the same NEAR_END.
    writeFile(dir.file("output.txt"),
              "PRIMER_LEFT_EXPLAIN=considered 93, too many Ns 93, ok 0\n"
              "PRIMER_RIGHT_EXPLAIN=considered 5, ok 5\nPRIMER_PAIR_NUM_RETURNED=0\n=\n");
    hookMessages.clear();
    installRunHooks(progressMessagesTo(recordHookMessage));
    testing::internal::CaptureStderr();
    reportPrimer3Answer(dir.file("output.txt"), NEAR_END, 0);
    const std::string err = testing::internal::GetCapturedStderr();
    // The hooks are shared by the whole process, so they are put back before anything is checked.
    installRunHooks(RunHooks());
    const std::vector<std::string> expected{"Primer3 proposed no primer pair for SNP 105:",
                                            "  no left primer: 93 considered, 93 too many Ns"};
    EXPECT_EQ(hookMessages, expected);
    EXPECT_EQ(err, expected[0] + "\n" + expected[1] + "\n");
}

// The margin decides: 107 + 2 passes the contig's end at 108, while 105 + 2 = 107 still leaves one
// base.
TEST(RunNotes, UnreachableTargetIsReportedAndStopsTheDesign) {
    hookMessages.clear();
    installRunHooks(progressMessagesTo(recordHookMessage));
    testing::internal::CaptureStderr();
    const bool tooNear = reportUnreachableTarget(SnpWindow{"ACGTACGTAC", 98, 107, 2, 6});
    const bool roomy = reportUnreachableTarget(NEAR_END);
    // The text is dropped, but the capture has to be ended before another can start.
    testing::internal::GetCapturedStderr();
    installRunHooks(RunHooks());
    EXPECT_TRUE(tooNear);
    EXPECT_FALSE(roomy);
    // One message for two calls shows that the roomy target added none; it also guards the index
    // below.
    ASSERT_EQ(hookMessages.size(), 1u);
    EXPECT_EQ(
        hookMessages[0].rfind("no primer pair can fit: SNP 107 is only 1 base from the contig's end", 0), 0u);
}

} // namespace
