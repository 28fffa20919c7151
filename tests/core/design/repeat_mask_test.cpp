// The repeat stretches kept out of primers: every base of a k-mer counted past the threshold, joined where
// they touch, never inside the target; a design step's window inside the widest takes the widest's counts.
#include "core/design/repeat_mask.h"

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace {

std::string shown(const std::vector<ExcludedStretch>& stretches) {
    std::string text;
    for (const ExcludedStretch& stretch : stretches)
        text += std::to_string(stretch.start) + "," + std::to_string(stretch.length) + " ";
    return text;
}

TEST(RepeatStretches, CoverTheRepeatedKmersOutsideTheTarget) {
    struct Case {
        const char* what;
        std::vector<long> counts;
        int targetStart, targetLength;
        const char* stretches;
    };
    // k = 4, threshold 2; the target lies at 10-12 unless said.
    const std::vector<Case> cases = {
        {"nothing repeated", {1, 2, 0, 2, 1}, 10, 3, ""},
        {"one k-mer", {1, 3, 1, 1}, 10, 3, "1,4 "},
        {"touching k-mers join", {5, 5, 1, 1, 1, 9}, 20, 3, "0,9 "},
        {"k-mers apart stay apart", {9, 0, 0, 0, 0, 9, 0}, 20, 3, "0,4 5,4 "},
        {"a k-mer across the target is cut by it", {0, 0, 0, 0, 0, 0, 0, 0, 0, 9}, 10, 3, "9,1 "},
        {"a k-mer ending after the target", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0}, 10, 3, "13,1 "},
        {"no counts", {}, 0, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(repeatStretches(c.counts, 4, 2, c.targetStart, c.targetLength)), c.stretches)
            << c.what;
}

TEST(WindowRepeats, AWindowInsideTheWidestFindsWhatCountingItAloneFinds) {
    ScratchDir scratch("window-repeats");
    // A unit repeated 30 times in the database, past the threshold of 20, and twice in the widest window: one
    // copy near its start, one cut by its end.
    const std::string unit = randomBases(40, 7);
    std::string database = ">genome\n" + randomBases(3000, 8);
    for (int copy = 0; copy < 30; ++copy)
        database += unit + randomBases(50, 100 + copy);
    writeFile(scratch.file("genome.fa"), database + "\n");
    const std::string genome = scratch.file("genome.fa");
    const RepeatMasking masking;
    const std::string flank = randomBases(400, 9);
    WidestWindow widest;
    widest.bases = flank.substr(0, 30) + unit + flank.substr(30) + unit.substr(0, 25);
    widest.offset = 1000;
    struct Case {
        const char* what;
        long long from; // in the widest window
        std::size_t length;
    };
    const std::vector<Case> cases = {
        {"the widest itself", 0, widest.bases.size()},
        {"its start", 0, 100},
        {"inside, the first copy cut by its start", 40, 300},
        {"its end", static_cast<long long>(widest.bases.size()) - 60, 60},
        {"shorter than a k-mer", 20, 10},
    };
    for (const Case& c : cases) {
        const std::string window = widest.bases.substr(static_cast<std::size_t>(c.from), c.length);
        WidestWindow none;
        const auto alone = windowRepeats(genome, masking, window, widest.offset + c.from, 0, 0, none);
        EXPECT_EQ(shown(windowRepeats(genome, masking, window, widest.offset + c.from, 0, 0, widest)),
                  shown(alone))
            << c.what;
        EXPECT_TRUE(widest.counted) << c.what;
    }
    EXPECT_EQ(shown(windowRepeats(genome, masking, widest.bases, widest.offset, 0, 0, widest)),
              "30,40 440,25 ");
    // A window that is not the widest's bases at its place (another record) is counted alone.
    const std::string elsewhere = unit + flank.substr(0, 50);
    EXPECT_EQ(shown(windowRepeats(genome, masking, elsewhere, widest.offset, 0, 0, widest)), "0,40 ");
}

} // namespace
