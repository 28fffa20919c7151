// Tests of the window handed to Primer3: ambiguity codes become N, any other character stops the run.
#include "core/sequence/ambiguity_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The changed bases as "position letter" words, to compare in one line.
std::string listed(const std::vector<AmbiguousBase>& changed) {
    std::string text;
    // The separating space is added before every word but the first, so no changes at all give an
    // empty string.
    for (const AmbiguousBase& base : changed)
        text += (text.empty() ? "" : " ") + std::to_string(base.position) + base.letter;
    return text;
}

// A position is the offset plus the 1-based place in the window: with offset 19998, the r in
// "AryT" is second and lands on 20000. Case is kept, r turning into n and R into N, while an N
// already present is not listed as changed.
TEST(AmbiguityCodes, CodesBecomeNAndPlainBasesStay) {
    const struct {
        const char* name;
        std::string window;
        long long offset;
        std::string fed;
        std::string changed;
    } cases[] = {
        {"plain bases of both cases", "ACGTNacgtn", 100, "ACGTNacgtn", ""},
        {"every code, upper case", "RYKMSWBDHV", 0, "NNNNNNNNNN", "1R 2Y 3K 4M 5S 6W 7B 8D 9H 10V"},
        {"lower-case codes become n", "AryT", 19998, "AnnT", "20000r 20001y"},
        {"a code at the SNP, between bases", "ACGRTTA", 19996, "ACGNTTA", "20000R"},
        {"empty window", "", 5, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both outputs start with leftovers, so a success that appended to them or skipped them,
        // even for an empty window, would show.
        std::string fed = "stale";
        std::vector<AmbiguousBase> changed{{1, 'X'}};
        std::string error;
        ASSERT_TRUE(primer3Bases(c.window, c.offset, fed, changed, error)) << error;
        EXPECT_EQ(fed, c.fed);
        EXPECT_EQ(listed(changed), c.changed);
        EXPECT_EQ(error, "");
    }
}

TEST(AmbiguityCodes, AnyOtherCharacterIsNamedWithItsContigPosition) {
    const char* const bases = " is no base (A, C, G, T, N or an ambiguity code R, Y, K, M, S, W, B, D, H, V)";
    // The window with a zero byte is built with an explicit length, as a plain literal would end
    // at that byte and the case would pass through as "A". Bytes that cannot be shown are named in
    // hex.
    const struct {
        std::string window;
        long long offset;
        std::string error;
    } cases[] = {
        {"ACGXT", 19996, "'X' at contig position 20000" + std::string(bases)},
        {"ACGU", 0, "'U' at contig position 4" + std::string(bases)},
        {"RA-C", 10, "'-' at contig position 13" + std::string(bases)}, // a code before it does not hide it
        {"AC>b", 0, "'>' at contig position 3" + std::string(bases)},
        {"A\tC", 0, "byte 0x09 at contig position 2" + std::string(bases)},
        {std::string("A\0C", 3), 0, "byte 0x00 at contig position 2" + std::string(bases)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // A refused window must leave both outputs as they were. "RA-C" tests this hardest: its R
        // is a valid code met before the dash, yet it must not reach the list.
        std::string fed = "kept";
        std::vector<AmbiguousBase> changed{{1, 'R'}};
        std::string error;
        EXPECT_FALSE(primer3Bases(c.window, c.offset, fed, changed, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(fed, "kept");
        EXPECT_EQ(listed(changed), "1R");
    }
}

// One change takes the singular wording, several the plural. Letters appear in the case they had
// in the contig.
TEST(AmbiguityCodes, NoticeCountsAndPlacesTheChangedBases) {
    // Twenty-two changes exceed the twenty that are spelled out, so the notice must end in "and 2
    // more" while its count still says 22.
    std::vector<AmbiguousBase> many;
    for (int i = 1; i <= 22; ++i)
        many.push_back({1000LL + i, i % 2 == 0 ? 'Y' : 'r'});
    std::string first20;
    for (int i = 1; i <= 20; ++i)
        first20 += (i == 1 ? "" : ", ") + std::to_string(1000 + i) + (i % 2 == 0 ? " (Y)" : " (r)");
    const struct {
        std::vector<AmbiguousBase> changed;
        std::string notice;
    } cases[] = {
        {{{20000, 'R'}}, "contig db/snp.fa: 1 ambiguity code handed to Primer3 as N, at position 20000 (R)"},
        {{{19990, 'k'}, {20000, 'R'}},
         "contig db/snp.fa: 2 ambiguity codes handed to Primer3 as N, at positions 19990 (k), 20000 (R)"},
        {many, "contig db/snp.fa: 22 ambiguity codes handed to Primer3 as N, at positions " + first20 +
                   " and 2 more"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ambiguityNotice("db/snp.fa", c.changed), c.notice);
}

} // namespace
