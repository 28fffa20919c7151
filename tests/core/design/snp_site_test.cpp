// Where the SNP lies: in a run of N's, near a contig end, or too near one for any pair.
#include <gtest/gtest.h>

#include "core/design/snp_site.h"

namespace {

// One row of the table: a window with the SNP in it, what the search for primers found, and the
// exact lines expected from the two functions under test.
struct SiteCase {
    const char* name;
    // The number after the bases counts the contig bases before the window, while the SNP's
    // position counts from 1. With 100 before it, a window of 12 covers positions 101 to 112, and
    // SNP 107 is the base at offset 6.
    SnpWindow site;
    // True where no primer was found on that side. A note about a near contig end needs its side's
    // flag, but a note about N's comes even when both are false.
    bool noLeft, noRight;
    // Expected when the distance to a contig end is below the guaranteed size. The row's notes are
    // then empty, so the same nearness is not told twice.
    std::vector<std::string> unreachable;
    std::vector<std::string> notes;
};

// The distances in the texts can be worked out from a row: 98 bases before a window of 10 put the
// contig's end at 108, so SNP 105 is 3 from it, and 3 less the guaranteed 2 leaves 1.
TEST(SnpSite, NamesNRunsAndNearContigEnds) {
    // Windows of half-size 6: a window shorter than 12 bases stops at the contig's end.
    const SiteCase cases[] = {
        {"N's fill the window",
         {"NNNNNNNNNNNN", 100, 107, 2, 6},
         true,
         true,
         {},
         {"SNP 107 lies in a run of N's (unknown bases) that fills the whole window handed to Primer3, "
          "contig positions 101 to 112"}},
        {"short run of lower-case n",
         {"acgtnnnnacgt", 100, 106, 2, 6},
         true,
         true,
         {},
         {"SNP 106 lies in a run of N's (unknown bases) at contig positions 105 to 108"}},
        {"run reaching past the window",
         {"NNNNNNACGTAC", 100, 103, 2, 6},
         false,
         false,
         {},
         {"SNP 103 lies in a run of N's (unknown bases) at contig positions 101 to 106 (it may go on past "
          "the "
          "window handed to Primer3)"}},
        {"N beside the SNP only", {"ACGTANGTACGT", 100, 107, 2, 6}, true, true, {}, {}},
        {"near the end, no right primer",
         {"ACGTACGTAC", 98, 105, 2, 6},
         false,
         true,
         {},
         {"SNP 105 is 3 bases from the contig's end (108): beyond the 2 (CORE_GARANTEE SIZE) every pair "
          "encloses, 1 remain for right primers"}},
        {"near the end, right primers found", {"ACGTACGTAC", 98, 105, 2, 6}, true, false, {}, {}},
        {"near the start, no left primer",
         {"ACGTACGTACGT", 0, 4, 2, 6},
         true,
         true,
         {},
         {"SNP 4 is 3 bases from the contig's start: beyond the 2 (CORE_GARANTEE SIZE) every pair encloses, "
          "1 remain for left primers"}},
        {"too near the start",
         {"ACGTACGTACGT", 0, 2, 2, 6},
         true,
         true,
         {"no primer pair can fit: SNP 2 is only 1 base from the contig's start, fewer than the 2 "
          "(CORE_GARANTEE SIZE) every pair must enclose on each side"},
         {}},
        {"too near the end",
         {"ACGTACGTAC", 98, 107, 2, 6},
         true,
         true,
         {"no primer pair can fit: SNP 107 is only 1 base from the contig's end (108), fewer than the 2 "
          "(CORE_GARANTEE SIZE) every pair must enclose on each side"},
         {}},
        {"too near both ends",
         {"ACG", 0, 2, 5, 6},
         true,
         true,
         {"no primer pair can fit: SNP 2 is only 1 base from the contig's start, fewer than the 5 "
          "(CORE_GARANTEE SIZE) every pair must enclose on each side",
          "no primer pair can fit: SNP 2 is only 1 base from the contig's end (3), fewer than the 5 "
          "(CORE_GARANTEE SIZE) every pair must enclose on each side"},
         {}},
        {"room on both sides", {"ACGTACGTACGT", 100, 107, 2, 6}, true, true, {}, {}},
    };
    // Both functions are run on each row, so a row also checks that the function with nothing to
    // say stays silent.
    for (const SiteCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unreachableTargetNotes(c.site), c.unreachable);
        EXPECT_EQ(snpSiteNotes(c.site, c.noLeft, c.noRight), c.notes);
    }
}

} // namespace
