// Primer3 adaptor: key tests, input record, and output records fed as literals.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "core/tools/primer3_adaptor.h"

namespace {

// The expected answer of each of the four key tests for one tag. A row has one true flag at most,
// since a tag names either a sequence or a position, on one side.
struct KeyCase {
    const char* key;
    bool leftSeq, rightSeq, leftPos, rightPos;
};

// The pair number may be missing or have several digits, but nothing else may follow or come
// between: PRIMER_LEFT_1 is a position, while PRIMER_LEFT_1_TM and PRIMER_LEFT_NUM_RETURNED are
// neither kind.
TEST(Primer3Keys, RecogniseSequenceAndPositionTags) {
    const KeyCase cases[] = {
        {"PRIMER_LEFT_SEQUENCE", true, false, false, false},
        {"PRIMER_LEFT_0_SEQUENCE", true, false, false, false},
        {"PRIMER_RIGHT_12_SEQUENCE", false, true, false, false},
        {"PRIMER_LEFT", false, false, true, false},
        {"PRIMER_LEFT_1", false, false, true, false},
        {"PRIMER_RIGHT_0", false, false, false, true},
        {"PRIMER_LEFT_1_TM", false, false, false, false},
        {"PRIMER_LEFT_NUM_RETURNED", false, false, false, false},
        {"PRIMER_PAIR_0_PRODUCT_SIZE", false, false, false, false},
        {"SEQUENCE_TEMPLATE", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(match_L_seq(c.key), c.leftSeq);
        EXPECT_EQ(match_R_seq(c.key), c.rightSeq);
        EXPECT_EQ(match_L_pos_len(c.key), c.leftPos);
        EXPECT_EQ(match_R_pos_len(c.key), c.rightPos);
    }
}

TEST(Primer3Keys, DictionarySplitsAtTheLastEquals) {
    dictionary entry;
    entry.convert("A=B=C");
    EXPECT_EQ(entry.return_key(), "A=B");
    EXPECT_EQ(entry.return_value(), "C");
    // Without an equals sign the whole line is dropped: it becomes neither the key nor the value.
    dictionary bare;
    bare.convert("NOEQUALS");
    EXPECT_EQ(bare.return_key(), "");
    EXPECT_EQ(bare.return_value(), "");
}

// A missing or unreadable number gives 0, and one beyond the range of int is held at the nearest
// limit: 2147483648 is one above INT_MAX and becomes INT_MAX.
TEST(Primer3Keys, PositionAndLength) {
    const struct {
        const char* text;
        int position, length;
    } cases[] = {
        {"231,20", 231, 20},
        {"231", 231, 0},
        {"2147483648,-2147483649", INT_MAX, INT_MIN},
        {"99999999999999999999,x", INT_MAX, 0},
    };
    for (const auto& c : cases) {
        // Both start at -1, a value no case expects, so a number that get_no left unwritten would
        // fail the test.
        int position = -1, length = -1;
        get_no(c.text, position, length);
        EXPECT_EQ(position, c.position) << c.text;
        EXPECT_EQ(length, c.length) << c.text;
    }
}

// Runs the writer on strings in place of files, so that a test can compare the whole record at
// once, down to the last character.
std::string inputFor(const std::string& constraints, const std::string& sequenceFile, int snp, int margin,
                     const std::vector<ExcludedStretch>& excluded = {}) {
    std::istringstream constraintStream(constraints), sequenceStream(sequenceFile);
    std::ostringstream input;
    writePrimer3Input(constraintStream, sequenceStream, snp, margin, excluded, input);
    return input.str();
}

TEST(Primer3Input, CopiesConstraintsThenSequenceAndTarget) {
    // The target starts at the SNP less the margin and spans the margin on both sides plus the SNP
    // itself: 301 - 5 = 296 and 2 * 5 + 1 = 11. The empty constraint line is dropped, the blank
    // after 20 is kept, and the closing "=" has no newline.
    EXPECT_EQ(inputFor("PRIMER_NUM_RETURN=5\n\nPRIMER_OPT_SIZE=20 \n", "SEQUENCE=ACGT", 301, 5),
              "PRIMER_NUM_RETURN=5\nPRIMER_OPT_SIZE=20 \nSEQUENCE=ACGT\nTARGET=296,11\n=");
}

TEST(Primer3Input, MarginZeroTargetsTheSnpAlone) {
    EXPECT_EQ(inputFor("", "SEQUENCE=ACGT", 3, 0), "SEQUENCE=ACGT\nTARGET=3,1\n=");
}

TEST(Primer3Input, ExcludedStretchesFollowTheTarget) {
    // Each stretch is written as start,length, and all of them share one line with a blank between
    // them. Without stretches the line is left out, as the other input tests show.
    EXPECT_EQ(inputFor("", "SEQUENCE=ACGTACGTAC", 5, 0, {{0, 3}, {7, 2}}),
              "SEQUENCE=ACGTACGTAC\nTARGET=5,1\nEXCLUDED_REGION=0,3 7,2\n=");
}

TEST(Primer3Input, SequenceStopsAtTheFirstBlank) {
    // A blank, a tab and a carriage return each end the sequence, and the TTT after them is
    // dropped. The target is still computed from the SNP and the margin alone: 10 - 1 = 9, length
    // 3.
    for (const char* sequence : {"SEQUENCE=ACGT TTT", "SEQUENCE=ACGT\tTTT", "SEQUENCE=ACGT\r\nTTT"}) {
        SCOPED_TRACE(sequence);
        EXPECT_EQ(inputFor("", sequence, 10, 1), "SEQUENCE=ACGT\nTARGET=9,3\n=");
    }
}

// Version 1 leaves the first pair without a number and starts numbering at the second. The reader
// puts the last pair of the record at index 0, so pair 1 is found at [0] and the unnumbered pair
// at [1].
TEST(Primer3Output, VersionOneRecordGivesPairsLastFirst) {
    std::istringstream output("SEQUENCE=ACGT\nPRIMER_LEFT_SEQUENCE=aaccggttaa\nPRIMER_RIGHT_SEQUENCE=TTGGCC\n"
                              "PRIMER_LEFT=11,10\nPRIMER_RIGHT=90,6\nPRIMER_LEFT_1_TM=59.1\n"
                              "PRIMER_LEFT_1_SEQUENCE=GGGCCC\nPRIMER_RIGHT_1_SEQUENCE=CCCAAA\n"
                              "PRIMER_LEFT_1=20,6\nPRIMER_RIGHT_1=80,6\n=\n");
    primerSet set = readPrimer3Output(output);
    ASSERT_EQ(set.left.size(), 2u);
    ASSERT_EQ(set.right.size(), 2u);
    EXPECT_EQ(set.left[0].seq.toString(), "GGGCCC");
    EXPECT_EQ(set.left[0].pos, 20);
    EXPECT_EQ(set.left[0].len, 6);
    EXPECT_EQ(set.right[0].seq.toString(), "CCCAAA");
    EXPECT_EQ(set.right[0].pos, 80);
    // The record has this sequence in lower case; it is stored in capitals.
    EXPECT_EQ(set.left[1].seq.toString(), "AACCGGTTAA");
    EXPECT_EQ(set.left[1].pos, 11);
    EXPECT_EQ(set.right[1].pos, 90);
    // These fields are not in Primer3's answer and hold their starting values: no score yet, no
    // partner and no score store.
    EXPECT_EQ(set.left[1].ss, -1000.0);
    EXPECT_EQ(set.left[1].partner, nullptr);
    EXPECT_EQ(set.left[1].scores, nullptr);
}

TEST(Primer3Output, TmAndGcFollowTheirPrimers) {
    // Both numberings; tags that only look alike (pair, internal oligo, settings, other figures) are not
    // read.
    std::istringstream output(
        "PRIMER_MIN_TM=57.0\nPRIMER_LEFT_SEQUENCE=AAAA\nPRIMER_LEFT=1,4\nPRIMER_LEFT_TM=58.5\n"
        "PRIMER_LEFT_GC_PERCENT=40.0\nPRIMER_RIGHT_SEQUENCE=TTTT\nPRIMER_RIGHT=90,4\n"
        "PRIMER_RIGHT_TM=61.25\nPRIMER_RIGHT_GC_PERCENT=45.5\nPRIMER_PAIR_PRODUCT_TM=80.1\n"
        "PRIMER_LEFT_1_SEQUENCE=CCCC\nPRIMER_LEFT_1=5,4\nPRIMER_LEFT_1_TM=59.75\n"
        "PRIMER_LEFT_1_GC_PERCENT=55.0\nPRIMER_LEFT_1_HAIRPIN_TM=20.0\nPRIMER_INTERNAL_1_TM=70\n"
        "PRIMER_RIGHT_1_SEQUENCE=GGGG\nPRIMER_RIGHT_1=80,4\nPRIMER_RIGHT_1_TM=60.5\n"
        "PRIMER_RIGHT_1_GC_PERCENT=50.0\n=\n");
    primerSet set = readPrimer3Output(output);
    ASSERT_EQ(set.left.size(), 2u);
    ASSERT_EQ(set.right.size(), 2u);
    // The figures have to follow their primers through the reversal: the unnumbered pair's 58.5
    // and 61.25 end at [1]. Had a look-alike tag been read, its 57.0, 80.1, 20.0 or 70 would stand
    // in place of one of the expected values.
    EXPECT_EQ(set.left[0].seq.toString(), "CCCC");
    EXPECT_DOUBLE_EQ(set.left[0].tm, 59.75);
    EXPECT_DOUBLE_EQ(set.left[0].gcPercent, 55.0);
    EXPECT_DOUBLE_EQ(set.right[0].tm, 60.5);
    EXPECT_DOUBLE_EQ(set.right[0].gcPercent, 50.0);
    EXPECT_DOUBLE_EQ(set.left[1].tm, 58.5);
    EXPECT_DOUBLE_EQ(set.left[1].gcPercent, 40.0);
    EXPECT_DOUBLE_EQ(set.right[1].tm, 61.25);
    EXPECT_DOUBLE_EQ(set.right[1].gcPercent, 45.5);

    std::istringstream bare("PRIMER_LEFT_0_SEQUENCE=ACGT\nPRIMER_LEFT_0=5,4\n=\n");
    primerSet without = readPrimer3Output(bare);
    ASSERT_EQ(without.left.size(), 1u);
    // A figure that the record does not give stays 0.0, so 0 stands for a Tm or GC share that was
    // not reported.
    EXPECT_EQ(without.left[0].tm, 0.0);
    EXPECT_EQ(without.left[0].gcPercent, 0.0);
}

TEST(Primer3Output, EachPairKeepsItsProductTmOnlyWhenEveryPairHasOne) {
    const std::string pairs = "PRIMER_LEFT_0_SEQUENCE=AAAA\nPRIMER_LEFT_0=1,4\nPRIMER_RIGHT_0_SEQUENCE=TTTT\n"
                              "PRIMER_RIGHT_0=90,4\nPRIMER_LEFT_1_SEQUENCE=CCCC\nPRIMER_LEFT_1=5,4\n"
                              "PRIMER_RIGHT_1_SEQUENCE=GGGG\nPRIMER_RIGHT_1=80,4\n";
    std::istringstream both(pairs +
                            "PRIMER_PAIR_0_PRODUCT_TM=81.4\nPRIMER_PAIR_0_PRODUCT_TM_OLIGO_TM_DIFF=21.0\n"
                            "PRIMER_PAIR_1_PRODUCT_TM=79.0\n=\n");
    const primerSet set = readPrimer3Output(both);
    ASSERT_EQ(set.left.size(), 2u);
    ASSERT_EQ(set.productTms.size(), 2u);
    // The key is the left position and length, then the right position and length. A pair's Tm can
    // so be found by its place, whatever order the primers are in.
    EXPECT_EQ(set.productTms.at(PairPlace{1, 4, 90, 4}), 81.4);
    EXPECT_EQ(set.productTms.at(PairPlace{5, 4, 80, 4}), 79.0);
    // One figure for two pairs empties the whole map, even though its tag carries the number 1.
    std::istringstream one(pairs + "PRIMER_PAIR_1_PRODUCT_TM=79.0\n=\n");
    EXPECT_TRUE(readPrimer3Output(one).productTms.empty()) << "which pair it belongs to is not told";
}

// The explanation and count tags alone make no primer; an answer without pairs reads as an empty
// set and not as a failure.
TEST(Primer3Output, RecordWithoutPrimersIsEmpty) {
    std::istringstream output("PRIMER_LEFT_EXPLAIN=considered 0\nPRIMER_PAIR_NUM_RETURNED=0\n=\n");
    primerSet set = readPrimer3Output(output);
    EXPECT_TRUE(set.left.empty());
    EXPECT_TRUE(set.right.empty());
}

TEST(Primer3Output, ErrorTagIsFound) {
    // The message has an equals sign of its own and must come back whole, so it cannot be split at
    // the last one as dictionary does; that would leave just "1".
    std::istringstream failed("SEQUENCE_TEMPLATE=ACGT\nPRIMER_ERROR=Unrecognized tag: FOO=1\n=\n");
    EXPECT_EQ(primer3Error(failed), "Unrecognized tag: FOO=1");
    std::istringstream fine("PRIMER_LEFT_0=1,20\n=\n");
    // An empty result means that the answer holds no error tag.
    EXPECT_EQ(primer3Error(fine), "");
}

TEST(Primer3Output, AnswerIsCompleteOnlyWithItsEndLine) {
    // The "=" line is the sole sign of completeness. An answer that found no pairs is complete,
    // while one that has a primer but no end line counts as cut off, and so does an empty one.
    std::istringstream complete("PRIMER_PAIR_NUM_RETURNED=0\n=\n"), unended("PRIMER_LEFT_0=1,20\n"),
        empty("");
    EXPECT_TRUE(primer3AnswerComplete(complete));
    EXPECT_FALSE(primer3AnswerComplete(unended));
    EXPECT_FALSE(primer3AnswerComplete(empty));
}

TEST(Primer3Output, EchoListsBothSides) {
    // The closing "=" has no newline here, and the record must still be read in full.
    std::istringstream output("PRIMER_LEFT_0_SEQUENCE=ACGT\nPRIMER_LEFT_0=5,4\n"
                              "PRIMER_RIGHT_0_SEQUENCE=TTGG\nPRIMER_RIGHT_0=60,4\n=");
    primerSet set = readPrimer3Output(output);
    std::ostringstream echo;
    echoPrimers(set, echo);
    EXPECT_EQ(echo.str(), "Left primer:\n5 4 ACGT\nRight primer:\n60 4 TTGG\n");
}

} // namespace
