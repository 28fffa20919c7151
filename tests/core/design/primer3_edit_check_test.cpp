// Values typed for Primer3 settings, judged by Primer3's rules: the product size ranges, the primer sizes and
// Tm, whole and real numbers, and problems the settings had before the edit.
#include "core/design/primer3_edit_check.h"

#include <gtest/gtest.h>

namespace {

using Store = std::map<std::string, std::string>;

// The shipped Primer3 settings, with their version-1 names.
const Store SHIPPED = {{"PRIMER_NUM_RETURN", "20"},   {"PRIMER_PRODUCT_SIZE_RANGE", "90-290"},
                       {"PRIMER_MIN_SIZE", "18"},     {"PRIMER_OPT_SIZE", "20"},
                       {"PRIMER_MAX_SIZE", "25"},     {"PRIMER_MIN_TM", "57.0"},
                       {"PRIMER_OPT_TM", "60.0"},     {"PRIMER_MAX_TM", "63.0"},
                       {"PRIMER_MAX_DIFF_TM", "5.0"}, {"PRIMER_SALT_CONC", "50.0"},
                       {"PRIMER_EXPLAIN_FLAG", "1"},  {"PRIMER_FIRST_BASE_INDEX", "1"}};

// Each case puts one typed value into the shipped store and judges the result as a whole, so a
// value can fail against a neighbour it never mentions: 10-300 is well formed, but its 10 lies
// below the shipped PRIMER_MAX_SIZE of 25. Likewise 1e1 passes as a smallest Tm because it reads
// as 10, and 10, 60, 63 still rise.
TEST(Primer3EditCheck, TakesWhatPrimer3TakesAndRefusesWhatItStopsAtNamingTheTag) {
    // This has to hold first: a problem the store already had is not reported for an edit, so a
    // flawed starting store could turn expected messages into "".
    EXPECT_TRUE(primer3SettingProblems(SHIPPED).empty());
    const struct {
        const char* key;
        const char* value;
        // The whole text is compared, so the wording, the quoted value and the tag in brackets are
        // all part of what the check promises its callers.
        const char* problem; // "" when taken
    } cases[] = {
        {"PRIMER_PRODUCT_SIZE_RANGE", "100-300 400-500", ""},
        {"PRIMER_PRODUCT_SIZE_RANGE", " 150-150 ", ""},
        {"PRIMER_PRODUCT_SIZE_RANGE", "300-100",
         "product size range '300-100' (PRIMER_PRODUCT_SIZE_RANGE): 300-100 starts above its end; Primer3 "
         "takes "
         "LOW-HIGH with LOW <= HIGH, ranges apart by blanks (90-290 300-500)"},
        {"PRIMER_PRODUCT_SIZE_RANGE", "100-300,400-500",
         "product size range '100-300,400-500' (PRIMER_PRODUCT_SIZE_RANGE): 100-300,400-500 is not LOW-HIGH; "
         "Primer3 takes LOW-HIGH with LOW <= HIGH, ranges apart by blanks (90-290 300-500)"},
        {"PRIMER_PRODUCT_SIZE_RANGE", "100 - 300",
         "product size range '100 - 300' (PRIMER_PRODUCT_SIZE_RANGE): 100 is not LOW-HIGH; Primer3 takes "
         "LOW-HIGH with LOW <= HIGH, ranges apart by blanks (90-290 300-500)"},
        {"PRIMER_PRODUCT_SIZE_RANGE", "",
         "product size range '' (PRIMER_PRODUCT_SIZE_RANGE): it holds no range; Primer3 takes LOW-HIGH with "
         "LOW "
         "<= HIGH, ranges apart by blanks (90-290 300-500)"},
        {"PRIMER_PRODUCT_SIZE_RANGE", "10-300",
         "the shortest product 10 (PRIMER_PRODUCT_SIZE_RANGE) is shorter than the largest primer 25 "
         "(PRIMER_MAX_SIZE): Primer3 refuses it"},
        {"PRIMER_NUM_RETURN", "2", ""},
        {"PRIMER_NUM_RETURN", "5.5",
         "'5.5' (PRIMER_NUM_RETURN) is not a whole number: Primer3 reads it as one"},
        {"PRIMER_NUM_RETURN", "0", "'0' (PRIMER_NUM_RETURN) asks for no pair: Primer3 needs 1 or more"},
        {"PRIMER_MIN_TM", "1e1", ""},
        {"PRIMER_MIN_TM", "5,5", "'5,5' (PRIMER_MIN_TM) is not a number: Primer3 reads it as one (57.5)"},
        {"PRIMER_SALT_CONC", "inf",
         "'inf' (PRIMER_SALT_CONC) is not a number: Primer3 reads it as one (57.5)"},
        {"PRIMER_MIN_TM", "61",
         "primer Tm 61, 60, 63 (PRIMER_MIN_TM, PRIMER_OPT_TM, PRIMER_MAX_TM) must not decrease: Primer3 "
         "needs "
         "smallest <= best <= largest"},
        {"PRIMER_MAX_SIZE", "40",
         "the largest primer 40 (PRIMER_MAX_SIZE) exceeds Primer3's built-in maximum of 36"},
        {"PRIMER_MAX_SIZE", "19",
         "primer sizes 18, 20, 19 (PRIMER_MIN_SIZE, PRIMER_OPT_SIZE, PRIMER_MAX_SIZE) must not decrease: "
         "Primer3 "
         "needs smallest <= best <= largest"},
        {"PRIMER_MIN_SIZE", "0", "the smallest primer 0 (PRIMER_MIN_SIZE) must be 1 or more"},
        // A tag Primer3 reads as text, and one Quorlen does not know, are Primer3's to judge.
        {"PRIMER_TASK", "generic", ""},
        {"PRIMER_SOMETHING_NEW", "x", ""},
    };
    // The store is passed unchanged each time, so no case builds on the one before it.
    for (const auto& c : cases) {
        // An accepted value has "" as its expected text, which would not tell which case failed;
        // the trace supplies the key and value.
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        EXPECT_EQ(primer3EditProblem(SHIPPED, c.key, c.value), c.problem);
    }
}

// The range is set against a default here, not a shipped value: the empty store has no
// PRIMER_MAX_SIZE, so 20 is measured against 27 and the message still names that tag.
TEST(Primer3EditCheck, VersionOneNamesAndDefaultsCountAndAnEarlierProblemIsNotBlamedOnTheEdit) {
    // Without the tags, Primer3's defaults stand: products 100-300, primers up to 27 bases.
    EXPECT_EQ(primer3EditProblem({}, "PRIMER_DEFAULT_PRODUCT", "20-300"),
              "the shortest product 20 (PRIMER_DEFAULT_PRODUCT) is shorter than the largest primer 27 "
              "(PRIMER_MAX_SIZE): Primer3 refuses it");
    // The best size comes from the version-1 name, and the message names that tag because it is
    // the one the store holds. Were the old name passed over, 21 would not be measured against 22.
    EXPECT_EQ(
        primer3EditProblem({{"PRIMER_DEFAULT_SIZE", "22"}}, "PRIMER_MAX_SIZE", "21"),
        "primer sizes 18, 22, 21 (PRIMER_MIN_SIZE, PRIMER_DEFAULT_SIZE, PRIMER_MAX_SIZE) must not decrease: "
        "Primer3 needs smallest <= best <= largest");
    // A bad Tm already there: an edit of another tag, or of the same problem's other tag, is no new problem.
    Store bad = SHIPPED;
    // The best Tm stays at 60, so 61, 60, 63 breaks the rising order before any edit is made.
    bad["PRIMER_MIN_TM"] = "61";
    EXPECT_EQ(primer3EditProblem(bad, "PRIMER_NUM_RETURN", "3"), "");
    // This edit repairs the order: 58, 60, 63 rises again.
    EXPECT_EQ(primer3EditProblem(bad, "PRIMER_MIN_TM", "58"), "");
    // The order was broken before, but 59 also falls below the best Tm of 60, giving 61, 60, 59.
    // The edit adds a fault of its own, so the earlier one must not hide it.
    EXPECT_NE(primer3EditProblem(bad, "PRIMER_MAX_TM", "59"), "") << "a new problem of the edited tag";
}

} // namespace
