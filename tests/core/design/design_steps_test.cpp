// The design ladder's steps: the list as written, the settings that refuse it, and each step's Primer3
// settings.
#include "core/design/design_steps.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "core/config/setting_keys.h"
#include "core/design/run_settings.h"

namespace {

// Follows the list of widening steps from its text to the settings file that Primer3 gets for a
// step. The parser is tested first on its own, then through readRunSettings, which adds the key's
// name to its errors and holds the list against the design's own window. The last test covers what
// a wider step asks of Primer3: a number of pairs that grows with the window, and a copy of the
// user's settings with two values replaced.
TEST(DesignSteps, GoodListsReadEveryStepAndBadEntriesAreNamed) {
    std::vector<DesignStep> steps;
    std::string error;
    ASSERT_TRUE(parseDesignSteps("150:90-290,300:90-600,450:90-900", steps, error)) << error;
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[1].halfWindow, 300);
    EXPECT_EQ(steps[1].shortestProduct, 90);
    EXPECT_EQ(steps[2].longestProduct, 900);
    // A range of a single length is allowed; only a low end above the high end is refused.
    ASSERT_TRUE(parseDesignSteps("200:100-100", steps, error)) << error;
    EXPECT_EQ(steps.size(), 1u);

    // The half-window must be a plain positive number without blanks, signs or exponents.
    // 1073741824 is refused because its double, 2147483648, no longer fits a 32-bit int. An equal
    // half-window counts as not wider, even when its product range is.
    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"150:90-290,300", "entry '300' is not HALFWINDOW:LOW-HIGH (e.g. 300:90-600)"},
        {"150:90-290,300:600-90", "entry '300:600-90' is not HALFWINDOW:LOW-HIGH"},
        {"150:90-290,3e2:90-600", "entry '3e2:90-600' is not HALFWINDOW:LOW-HIGH"},
        {"150:90-290,0:90-600", "entry '0:90-600' is not HALFWINDOW:LOW-HIGH"},
        {"150:90-290, 300:90-600", "entry ' 300:90-600' is not HALFWINDOW:LOW-HIGH"},
        {"150:-90-290", "entry '150:-90-290' is not HALFWINDOW:LOW-HIGH"},
        {"150:90-290,1073741824:90-600", "entry '1073741824:90-600' is not HALFWINDOW:LOW-HIGH"},
        {"150:90-290,300:90-600,300:90-900", "entry '300:90-900' is not wider than the one before it"},
        {"300:90-600,150:90-290", "entry '150:90-290' is not wider than the one before it"},
        {",", "no step given"},
    };
    for (const auto& entry : bad) {
        SCOPED_TRACE(entry.text);
        // A step that none of the texts describes, put back for each entry so that a parser that
        // clears or fills the list before it fails is noticed.
        steps = {DesignStep{1, 2, 3}};
        EXPECT_FALSE(parseDesignSteps(entry.text, steps, error));
        // Looks for the words anywhere in the message, as the entries after the first leave out
        // the example that ends it.
        EXPECT_NE(error.find(entry.error), std::string::npos) << error;
        EXPECT_EQ(steps.size(), 1u) << "a refused list leaves the steps as they were";
    }
}

using Store = std::map<std::string, std::string>;

Store widening(const std::string& steps) {
    using namespace settingKey;
    // The settings a run needs besides the two widening keys, so that a refusal in these tests
    // comes from the list. The design's own half-window is 150 here, which the wider steps are
    // measured against.
    return {{SNP_LOC, "2500"},
            {GARANTEE_SIZE, "40"},
            {PRIMER3_SIZEFED, "150"},
            {BLAST_DATABASE_PATH, "db"},
            {BLAST_CONTIG_FILENAME, "a.fa"},
            {SNP_CONTIG_PATH, "a.fa"},
            {PRIMER3_TEMP_PATH, "temp/primer3"},
            {BLAST_TEMP_PATH, "temp/blast"},
            {DESIGN_WIDEN, "YES"},
            {DESIGN_WIDEN_STEPS, steps}};
}

TEST(DesignSteps, TheSettingsKeepTheWiderStepsAndNameTheKeyOfABadList) {
    RunSettings run;
    std::string error;
    ASSERT_TRUE(readRunSettings(widening("150:90-290,300:90-600,450:90-900"), run, error)) << error;
    EXPECT_TRUE(run.widening.widen);
    // Three entries are given and two kept, so widerSteps[0] is the list's second entry.
    ASSERT_EQ(run.widening.widerSteps.size(), 2u) << "the first step is the design as the settings give it";
    EXPECT_EQ(run.widening.widerSteps[0].halfWindow, 300);
    // widens() needs the ranking as well as the switch, and the ranking is off after this reading.
    EXPECT_FALSE(run.widens()) << "nothing tells a specific pair without predicted products";
    run.ranking.on = true;
    EXPECT_TRUE(run.widens());

    // The parser's own message follows the whole list and the key, so a user can find the entry in
    // the configuration.
    EXPECT_FALSE(readRunSettings(widening("150:90-290,300:90"), run, error));
    EXPECT_EQ(error, "design steps '150:90-290,300:90' (CORE_DESIGN WIDEN STEPS): entry '300:90' is not "
                     "HALFWINDOW:LOW-HIGH (e.g. 300:90-600)");
    // The first entry stands for the window the design has: a later one must be wider than that.
    Store narrow = widening("100:90-290,150:90-600");
    // The list is in order by itself, 100 before 150, but 150 is not wider than the design's 150,
    // so the parser's check alone would let it pass.
    EXPECT_FALSE(readRunSettings(narrow, run, error));
    EXPECT_EQ(error,
              "design steps '100:90-290,150:90-600' (CORE_DESIGN WIDEN STEPS): entry '150:90-600' is not "
              "wider than the design's window half-size 150 (CORE_PRIMER3_SIZEFED)");
    // An empty value is reported as not set, apart from a list such as "," that is there but gives
    // no step.
    EXPECT_FALSE(readRunSettings(widening(""), run, error));
    EXPECT_EQ(error, "design steps (CORE_DESIGN WIDEN STEPS) are not set");

    // Off (or missing), the list is not read at all: one step, as before.
    Store off = widening("nonsense");
    // With the switch on, "nonsense" would be refused, so a successful reading shows that the list
    // was left alone.
    off[settingKey::DESIGN_WIDEN] = "NO";
    ASSERT_TRUE(readRunSettings(off, run, error)) << error;
    EXPECT_FALSE(run.widening.widen);
    EXPECT_TRUE(run.widening.widerSteps.empty());
}

TEST(DesignSteps, AWiderStepAsksPrimer3ForItsRangeAndMorePairsInASettingsFileOfItsOwn) {
    // The pairs grow with the half-window: 20 * 300 / 150 = 40, and 5 * 200 / 150 = 6.67 becomes
    // 7.
    EXPECT_EQ(pairsForStep(20, 150, 300), 40);
    EXPECT_EQ(pairsForStep(20, 150, 450), 60);
    EXPECT_EQ(pairsForStep(5, 150, 200), 7) << "rounded up";
    // 1000 * 1073741823 is far beyond an int, so the product must be formed in a wider type before
    // it is clamped.
    EXPECT_EQ(pairsForStep(1000, 1, 1073741823), INT_MAX) << "clamped";

    const std::string user =
        "PRIMER_FIRST_BASE_INDEX=1\nPRIMER_NUM_RETURN= 20\nPRIMER_PRODUCT_SIZE_RANGE=90-290\n\n"
        "PRIMER_MAX_SIZE=25\n";
    std::istringstream asked(user);
    // The value is written as " 20" in the settings above, so the blank after the equals sign must
    // not spoil the number.
    EXPECT_EQ(primer3PairsAsked(asked), 20);
    std::istringstream silent("PRIMER_MAX_SIZE=25\n");
    // No number asked for is told apart from any number, so the caller can choose what to do.
    EXPECT_FALSE(primer3PairsAsked(silent).has_value());

    std::istringstream constraints(user);
    std::ostringstream step;
    writeStepConstraints(constraints, DesignStep{300, 90, 600}, 40, step);
    // The user's range and number of pairs are taken out and the step's written at the end, so
    // neither key appears twice. As with the assays' settings, the blank line goes and the
    // PRIMER_MAX_SIZE after it stays.
    EXPECT_EQ(step.str(), "PRIMER_FIRST_BASE_INDEX=1\nPRIMER_MAX_SIZE=25\nPRIMER_PRODUCT_SIZE_RANGE=90-600\n"
                          "PRIMER_NUM_RETURN=40\n");
}

} // namespace
