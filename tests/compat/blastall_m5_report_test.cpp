// The legacy "-m 5" report rendered from BLAST pieces given as literals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "compat/blastall/m5_alignment.h"
#include "compat/blastall/m5_report.h"

namespace {

// Hand-made BlastHsp values go straight to writeM5Alignments or writeM5Report, and the text
// written is compared with literals, so no search is run and no database is needed. The alignment
// tests check the aligned rows column by column; the report tests add the header, the description
// table and the number formats. A subject's ordinal is its row label, positions count from 1 with
// both ends included, and a subject start above its end means the minus strand. The builder leaves
// title, score and E-value unset, so a test that prints them sets them afterwards.
BlastHsp piece(long ordinal, long queryStart, long queryEnd, long subjectStart, long subjectEnd,
               const std::string& querySeq, const std::string& subjectSeq) {
    BlastHsp hsp;
    hsp.subjectOrdinal = ordinal;
    hsp.queryStart = queryStart;
    hsp.queryEnd = queryEnd;
    hsp.subjectStart = subjectStart;
    hsp.subjectEnd = subjectEnd;
    hsp.querySeq = querySeq;
    hsp.subjectSeq = subjectSeq;
    return hsp;
}

// Renders the aligned rows alone, without header or descriptions. The blank line that closes each
// block belongs to the text, so the expected strings end with an empty line.
std::string alignments(const std::string& query, const std::vector<BlastHsp>& hsps) {
    std::ostringstream out;
    writeM5Alignments(out, query, hsps);
    return out.str();
}

// toupper is undefined for negative values other than EOF, so each char passes through unsigned
// char first.
std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

const std::string primer = "GATCCTAGGCTTACCGATGA";

// All six pieces start at 1, so length decides their order: the five that reach position 20 keep
// the order they were given in (6, 0, 1, 4, 5), and piece 3, which ends at 15, moves from first to
// last and is filled with five hyphens.
TEST(BlastallM5Alignment, ReferenceExampleBlock) {
    std::vector<BlastHsp> hsps = {
        piece(3, 1, 15, 41, 55, "GATCCTAGGCTTACC", "GATCCTAGGCTTACC"),
        piece(6, 1, 20, 60, 41, primer, primer),
        piece(0, 1, 20, 41, 60, primer, primer),
        piece(1, 1, 20, 41, 60, primer, "GATCCTAGGCTTACCGTTGA"),
        piece(4, 1, 20, 41, 61, "GATCCTAGGCTT-ACCGATGA", "GATCCTAGGCTTGACCGATGA"),
        piece(5, 1, 20, 41, 59, primer, "GATCCTAGGCTTACC-ATGA"),
    };
    // Piece 4 has a base the query lacks after query position 12. The row leaves it out to stay in
    // step with the query, and the three lines below show it: the labels take 9 columns, so the
    // marker stands at 9 + 11 = 20 blanks in, under base 12. The row's end still counts the extra
    // base, 61 rather than 60.
    EXPECT_EQ(alignments(primer, hsps), "QUERY 1  gatcctaggcttaccgatga 20\n"
                                        "6     60 gatcctaggcttaccgatga 41\n"
                                        "0     41 gatcctaggcttaccgatga 60\n"
                                        "1     41 gatcctaggcttaccgttga 60\n"
                                        "4     41 gatcctaggcttaccgatga 61\n"
                                        "                    \\\n"
                                        "                    |\n"
                                        "                    g\n"
                                        "5     41 gatcctaggcttacc-atga 59\n"
                                        "3     41 gatcctaggcttacc----- 55\n"
                                        "\n");
}

TEST(BlastallM5Alignment, BluntEndsOverTheCoveredSpanInQueryOrder) {
    // The query line covers positions 3..18 only; pieces sort by start, then the longer first.
    const std::string query = "aaGATCCTAGGCTTACCGtt";
    // Given in reverse of the printed order. Piece 12 starts at 8, so positions 3..7 become five
    // hyphens; piece 7 ends at 10, so positions 11..18 become eight. The subject's N is kept as a
    // lower case n, apart from the hyphens that mark uncovered columns.
    std::vector<BlastHsp> hsps = {
        piece(12, 8, 18, 900, 890, "TAGGCTTACCG", "TAGGCTTACCG"),
        piece(7, 3, 10, 100, 107, "GATCCTAG", "GATCCTAN"),
        piece(2, 3, 18, 5, 20, "GATCCTAGGCTTACCG", "GATCCTAGGCTTACCG"),
    };
    EXPECT_EQ(alignments(query, hsps), "QUERY 3   gatcctaggcttaccg 18\n"
                                       "2     5   gatcctaggcttaccg 20\n"
                                       "7     100 gatcctan-------- 107\n"
                                       "12    900 -----taggcttaccg 890\n"
                                       "\n");
}

TEST(BlastallM5Alignment, LongLabelsWidenTheLabelColumn) {
    // A seven-digit label is wider than the five letters of QUERY, so the query row is padded to
    // match and the bases still line up.
    std::vector<BlastHsp> hsps = {piece(1234567, 1, 4, 1, 4, "ACGT", "ACGA")};
    EXPECT_EQ(alignments("ACGT", hsps), "QUERY   1 acgt 4\n"
                                        "1234567 1 acga 4\n"
                                        "\n");
}

TEST(BlastallM5Alignment, BlocksOf60ColumnsCarryCoordinatesAcrossInsertionsAndGaps) {
    std::string query;
    for (int i = 0; i < 13; ++i)
        query += "acgtgcatga";
    // The query is 130 bases in lower case and the pieces are cut from an upper case copy, so the
    // expected rows can be cut from query itself once the report has lowered them.
    const std::string q = upper(query);
    // Piece 0: the whole query with "TT" inserted after position 70 and position 100 deleted.
    BlastHsp whole = piece(0, 1, 130, 1001, 1131, q.substr(0, 70) + "--" + q.substr(70),
                           q.substr(0, 70) + "TT" + q.substr(70, 29) + "-" + q.substr(100));
    // Covers 15 positions of the second block only, so it has no row in the other two, and its
    // subject positions run down from 5000 to 4986.
    BlastHsp minus = piece(1, 61, 75, 5000, 4986, q.substr(60, 15), q.substr(60, 15));
    BlastHsp tail = piece(2, 125, 130, 200, 205, q.substr(124), q.substr(124));
    // Piece 0 carries its subject position from block to block. Block one uses 60 bases,
    // 1001..1060. Block two has 60 columns plus the two inserted bases less the deleted one, 61
    // bases, so it ends at 1121 and block three starts at 1122. Counting columns instead of bases
    // would give 1120 and 1121.
    const std::vector<std::string> expected = {
        "QUERY 1    " + query.substr(0, 60) + " 60",
        "0     1001 " + query.substr(0, 60) + " 1060",
        "",
        "QUERY 61   " + query.substr(60, 60) + " 120",
        "0     1061 " + query.substr(60, 39) + "-" + query.substr(100, 20) + " 1121",
        "                    \\",
        "                    |",
        "                    tt",
        "1     5000 " + query.substr(60, 15) + std::string(45, '-') + " 4986",
        "",
        "QUERY 121  " + query.substr(120) + " 130",
        "0     1122 " + query.substr(120) + " 1131",
        "2     200  ----" + query.substr(124) + " 205",
        "",
    };
    std::string text;
    for (const std::string& line : expected)
        text += line + "\n";
    // Passed last piece first, so the rows come out right only if the writer sorts them.
    EXPECT_EQ(alignments(query, {tail, minus, whole}), text);
}

TEST(BlastallM5Alignment, InsertionsOfOnePieceShareTheirThreeLines) {
    const std::string query = "ACGTACGTACGTACGT";
    // Two insertions, AAA after query position 3 and CC after position 8. Both fit on one set of
    // marker lines because their letters do not meet: aaa fills columns 11 to 13, counted from 0,
    // and cc begins at column 16. The end, 21, is 16 aligned bases plus these five.
    BlastHsp hsp = piece(0, 1, 16, 1, 21, "ACG---TACGT--ACGTACGT", "ACGAAATACGTCCCCGTACGT");
    EXPECT_EQ(alignments(query, {hsp}), "QUERY 1  acgtacgtacgtacgt 16\n"
                                        "0     1  acgtacgtccgtacgt 21\n"
                                        "           \\    \\\n"
                                        "           |    |\n"
                                        "           aaa  cc\n"
                                        "\n");
}

TEST(BlastallM5Alignment, CrowdedInsertionsKeepOneBlankApart) {
    const std::string query = "ACGTACGTAC";
    // The insertions follow positions 2 and 4, so their markers stand at columns 10 and 12. The
    // letters tttt take columns 10 to 13, which covers the second marker's column, so the letter a
    // moves right to column 15, leaving one blank between the two. The markers themselves do not
    // move.
    BlastHsp hsp = piece(0, 1, 10, 1, 15, "AC----GT-ACGTAC", "ACTTTTGTAACGTAC");
    EXPECT_EQ(alignments(query, {hsp}), "QUERY 1  acgtacgtac 10\n"
                                        "0     1  acgtacgtac 15\n"
                                        "          \\ \\\n"
                                        "          | |\n"
                                        "          tttt a\n"
                                        "\n");
}

TEST(BlastallM5Alignment, PiecesFarApartAreLaidOutByTheirOwnBlocksAndTheEndOfLongsRangeIsReached) {
    // A piece at the very end of long's range is laid out without stepping past it (UBSan in the ASan
    // build), and pieces a billion bases apart give their own blocks, not the blocks between them.
    const long last = std::numeric_limits<long>::max();
    const std::string bases = "ACGTACGTAC";
    const std::string lowered = "acgtacgtac";
    // The positions lie far beyond the ten-letter query, and a query position without a letter
    // prints as n. The end equals the largest long, so a loop that steps one past the end would
    // overflow.
    BlastHsp atTheEnd = piece(0, last - 9, last, 1, 10, bases, bases);
    EXPECT_EQ(alignments(bases, {atTheEnd}), "QUERY " + std::to_string(last - 9) + " nnnnnnnnnn " +
                                                 std::to_string(last) + "\n0     1                   " +
                                                 lowered + " 10\n\n");
    // The covered span runs from 1 to 1000000015, so the first block's query row goes on to column
    // 60 with 50 n after the ten known bases, while the last block stops at the span's end, 55
    // columns in.
    BlastHsp first = piece(1, 1, 10, 101, 110, bases, bases);
    BlastHsp far = piece(2, 1000000006, 1000000015, 201, 210, bases, bases);
    // The far piece's block keeps the columns of blocks counted from the first piece: it starts at
    // 1 + 16666666 * 60 = 999999961, so the piece begins 45 columns in.
    EXPECT_EQ(alignments(bases, {far, first}),
              "QUERY 1          " + lowered + std::string(50, 'n') + " 60\n" + "1     101        " + lowered +
                  std::string(50, '-') + " 110\n\n" + "QUERY 999999961  " + std::string(55, 'n') +
                  " 1000000015\n" + "2     201        " + std::string(45, '-') + lowered + " 210\n\n");
}

// The counts are fixed and independent of hsps: the header prints 1234567 as 1,234,567 whatever
// pieces are given.
BlastSearchResult searchResult(std::vector<BlastHsp> hsps) {
    BlastSearchResult result;
    result.programVersion = "BLASTN 2.12.0+";
    result.database = "/data/lambda.fa";
    result.databaseSequences = 3;
    result.databaseLetters = 1234567;
    result.hsps = std::move(hsps);
    return result;
}

std::string report(const BlastSearchResult& result) {
    std::ostringstream out;
    writeM5Report(out, QueryRecord{"L0 left primer", primer}, result);
    return out.str();
}

// Three pieces on two subjects give two description lines, since the second piece on subject 2
// adds none, but each piece gets its own alignment row. The long title is cut to 63 characters and
// three dots, which fills the 66 columns before the scores.
TEST(BlastallM5Report, HeaderDescriptionsThenBlocks) {
    BlastHsp best = piece(2, 1, 20, 41, 60, primer, primer);
    best.subjectTitle = "chr2 a title long enough to be cut short before the score columns start here";
    best.bitScore = 40.14;
    best.evalue = 3.2e-8;
    BlastHsp second = piece(0, 1, 15, 60, 46, "GATCCTAGGCTTACC", "GATCCTAGGCTTACC");
    second.subjectTitle = "chr0";
    second.bitScore = 30.2;
    second.evalue = 0.0123;
    // Starts at query position 5, so its row comes after both pieces that start at 1, although it
    // shares its subject with the first.
    BlastHsp again = piece(2, 5, 16, 300, 311, "CTAGGCTTACCG", "CTAGGCTTACCG");
    again.subjectTitle = best.subjectTitle;
    EXPECT_EQ(report(searchResult({best, second, again})),
              "BLASTN 2.12.0+ (legacy blastall -m 5 report)\n"
              "\n"
              "\n"
              "Query= L0 left primer\n"
              "         (20 letters)\n"
              "\n"
              "Database: /data/lambda.fa\n"
              "           3 sequences; 1,234,567 total letters\n"
              "\n"
              "                                                                 Score    E\n"
              "Sequences producing significant alignments:                      (Bits)  Value\n"
              "\n"
              "chr2 a title long enough to be cut short before the score colum...   40   3e-08\n"
              "chr0                                                                 30   0.012\n"
              "\n"
              "QUERY 1   gatcctaggcttaccgatga 20\n"
              "2     41  gatcctaggcttaccgatga 60\n"
              "0     60  gatcctaggcttacc----- 46\n"
              "2     300 ----ctaggcttaccg---- 311\n"
              "\n");
}

// Converting a double outside int's range to int is undefined, so such scores must be clamped
// before the conversion. The last two cases are just one past either end. 40.5 gives 41, so halves
// round away from zero and not to the even neighbour, and a NaN prints as 0.
TEST(BlastallM5Report, BitScoresRoundAndClampToTheIntRange) {
    const std::pair<double, const char*> cases[] = {{40.5, "  41"},
                                                    {1E152, "2147483647"},
                                                    {-1E152, "-2147483648"},
                                                    {std::nan(""), "   0"},
                                                    {INFINITY, "2147483647"},
                                                    {-INFINITY, "-2147483648"},
                                                    {2147483648.0, "2147483647"},
                                                    {-2147483649.0, "-2147483648"}};
    for (const auto& [bitScore, text] : cases) {
        BlastHsp hsp = piece(0, 1, 15, 60, 46, "GATCCTAGGCTTACC", "GATCCTAGGCTTACC");
        hsp.subjectTitle = "chr0";
        hsp.bitScore = bitScore;
        hsp.evalue = 1.6;
        // The blank in front and the E-value behind show that a ten-digit score is printed whole
        // and pushes the E-value right instead of running into it.
        EXPECT_NE(report(searchResult({hsp})).find(std::string(" ") + text + "   1.6\n"), std::string::npos)
            << bitScore;
    }
}

TEST(BlastallM5Report, NoHitsGivesNoAlignmentLines) {
    std::string text = report(searchResult({}));
    EXPECT_NE(text.find("Query= L0 left primer\n"), std::string::npos);
    EXPECT_NE(text.find("\n***** No hits found *****\n"), std::string::npos);
    // The search is case sensitive, so the header's "Query=" does not count as an alignment row.
    EXPECT_EQ(text.find("QUERY"), std::string::npos);
    EXPECT_EQ(text.find("Sequences producing"), std::string::npos);
}

// The form changes with size: 0.0 for a vanishing value, one digit and an exponent up to 0.00089,
// then three decimals from 0.0009, which rounds to 0.001. Larger values lose decimals step by
// step: 0.15 has two, 1.6 has one, and 10 and above have none.
TEST(BlastallM5Report, EvaluesPrintAsLegacyBlastallDid) {
    const std::pair<double, const char*> cases[] = {
        {1e-200, "0.0"},   {2.4e-120, "2e-120"}, {3.2e-8, "3e-08"}, {0.00089, "9e-04"}, {0.0009, "0.001"},
        {0.0123, "0.012"}, {0.15, "0.15"},       {1.6, "1.6"},      {10, "10"},         {123.4, "123"}};
    for (const auto& [evalue, text] : cases)
        EXPECT_EQ(formatEvalue(evalue), text) << evalue;
}

} // namespace
