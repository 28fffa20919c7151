// The amplicon as the summary shows it: primers in capitals, the rest in lower case, the SNP in brackets, and
// lines of at most the width that never cut a bracket.
#include <gtest/gtest.h>

#include "core/report/amplicon_text.h"

namespace {

TEST(AmpliconText, PrimersInCapitalsTheRestInLowerCaseAndTheSnpInBrackets) {
    const struct {
        const char* what;
        std::string bases;
        // Primer lengths in bases: the first case's 3 and 4 turn its first three bases into ACG
        // and its last four into GTAC, whatever case they came in.
        int left, right;
        // Counted from 0 along the product, so 6 in the first case puts the bracket in place of
        // the seventh base. 8 in a product of 8 bases, and -1, fall outside it and mark nothing.
        long snp;
        std::string shown;
        std::string marked;
    } cases[] = {
        {"between the primers", "acgtACGTacgtAC", 3, 4, 6, "C/T", "ACGtac[C/T]tacGTAC"},
        {"a soft-masked genome's case is its own no more", "ACGTacgt", 2, 2, 4, "A", "ACgt[A]cGT"},
        {"just inside a primer's end", "AAAACCCCGGGG", 4, 4, 3, "A/G", "AAA[A/G]ccccGGGG"},
        {"outside the product: nothing marked", "AAAACCCC", 2, 2, 8, "C", "AAaaccCC"},
        {"primers that meet", "ACGTAC", 3, 3, -1, "C", "ACGTAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(markedAmplicon(c.bases, c.left, c.right, c.snp, c.shown), c.marked);
    }
}

// Width counts every character of a bracket, not one base. At width 6, aaaa[C/T]gg breaks after
// four letters because the five of the bracket would end at 9.
TEST(AmpliconText, LinesHoldTheWidthAndABracketedSnpStaysWhole) {
    const std::string sixty(60, 'a');
    const struct {
        const char* what;
        std::string marked;
        std::size_t width;
        std::vector<std::string> lines;
    } cases[] = {
        {"exactly one line", sixty, 60, {sixty}},
        {"one base more", sixty + "C", 60, {sixty, "C"}},
        {"a bracket that would cross the end starts the next line",
         "aaaa[C/T]gg",
         6,
         {"aaaa", "[C/T]g", "g"}},
        {"a bracket that ends a line exactly", "aa[C/T]gg", 7, {"aa[C/T]", "gg"}},
        {"nothing", "", 60, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty amplicon gives an empty list, not one empty line.
        EXPECT_EQ(wrappedAmplicon(c.marked, c.width), c.lines);
    }
}

} // namespace
