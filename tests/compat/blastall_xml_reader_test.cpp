// Reading BLAST+'s XML output into the pieces the legacy report is drawn from.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "compat/blastall/blast_xml_reader.h"

namespace {

// The search of a one-query output.
bool read(std::istream& in, BlastSearchResult& result, std::string& error) {
    std::vector<BlastSearchResult> searches;
    // On failure the caller's result is left as it was and only error tells what happened.
    if (!readBlastXmlSearches(in, searches, error))
        return false;
    EXPECT_EQ(searches.size(), 1u);
    result = searches.front();
    return true;
}

bool read(const std::string& xml, BlastSearchResult& result, std::string& error) {
    std::istringstream in(xml);
    return read(in, result, error);
}

TEST(BlastallXmlReader, RealOutputGivesOrdinalsTitlesAndStrands) {
    // blastn on a three-record database; the subjects rank 2, 1, 0 by score, the middle one on the minus
    // strand.
    std::ifstream in(QUORLEN_SOURCE_DIR "/tests/fixtures/blastall/three_subjects.xml");
    // Stops here when the fixture cannot be opened, so a wrong path does not show up as a reader
    // error.
    ASSERT_TRUE(in);
    BlastSearchResult result;
    std::string error;
    ASSERT_TRUE(read(in, result, error)) << error;
    EXPECT_EQ(result.programVersion, "BLASTN 2.12.0+");
    EXPECT_EQ(result.databaseSequences, 3);
    EXPECT_EQ(result.databaseLetters, 1520);
    ASSERT_EQ(result.hsps.size(), 3u);
    const BlastHsp& third = result.hsps[0];
    // Ordinals count database records from 0, so the third record is 2 although it is the best hit
    // and comes first in hsps.
    EXPECT_EQ(third.subjectOrdinal, 2);
    EXPECT_EQ(third.subjectTitle, "third bla");
    EXPECT_EQ(third.queryStart, 1);
    EXPECT_EQ(third.queryEnd, 20);
    // Coordinates count from 1 and include both ends: 101 to 120 is 20 bases, as is 1 to 20 on the
    // query, matching the 20 letters of either row.
    EXPECT_EQ(third.subjectStart, 101);
    EXPECT_EQ(third.subjectEnd, 120);
    EXPECT_EQ(third.querySeq, "GCGGCGTTTTCCGGAACTGG");
    EXPECT_EQ(third.subjectSeq, "GCGGCGTTTTCCGGAACTGG");
    EXPECT_NEAR(third.bitScore, 40.14, 0.01);
    // The two bounds show that a very small value is read as such and does not collapse to 0.
    EXPECT_GT(third.evalue, 0);
    EXPECT_LT(third.evalue, 1e-5);
    EXPECT_EQ(result.hsps[1].subjectOrdinal, 1);
    // A minus-strand piece keeps its start above its end, 320 down to 301; this order is what
    // carries the strand.
    EXPECT_EQ(result.hsps[1].subjectStart, 320);
    EXPECT_EQ(result.hsps[1].subjectEnd, 301);
    EXPECT_EQ(result.hsps[2].subjectOrdinal, 0);
    // XML has to escape "&" and "<" in text, so this title also checks that entities are decoded.
    EXPECT_EQ(result.hsps[2].subjectTitle, "first one & <more>");
}

std::string output(const std::string& hitId, const std::string& hsp) {
    return "<BlastOutput>\n<Iteration_hits>\n<Hit>\n  <Hit_id>" + hitId +
           "</Hit_id>\n  <Hit_def>s</Hit_def>\n  <Hit_hsps>\n    <Hsp>\n" + hsp +
           "    </Hsp>\n  </Hit_hsps>\n</Hit>\n</Iteration_hits>\n</BlastOutput>\n";
}

// The query end is fixed at 4 and the subject stretch at 10 to 14, so a fitting piece needs five
// bases in hseq and 5 - queryFrom bases in qseq: "AC-GT" fits from 1, "A--GT" from 2.
std::string hspLines(const std::string& queryFrom, const std::string& qseq, const std::string& hseq) {
    return "      <Hsp_bit-score>20.5</Hsp_bit-score>\n      <Hsp_evalue>0.5</Hsp_evalue>\n"
           "      <Hsp_query-from>" +
           queryFrom +
           "</Hsp_query-from>\n      <Hsp_query-to>4</Hsp_query-to>\n"
           "      <Hsp_hit-from>10</Hsp_hit-from>\n      <Hsp_hit-to>14</Hsp_hit-to>\n"
           "      <Hsp_qseq>" +
           qseq + "</Hsp_qseq>\n      <Hsp_hseq>" + hseq + "</Hsp_hseq>\n";
}

TEST(BlastallXmlReader, SubjectsWithParsedIdsAreNumberedByRank) {
    BlastSearchResult result;
    std::string error;
    std::string xml = output("ref|NC_001416.1|", hspLines("1", "AC-GT", "ACTGT"));
    // The hit put in front has no pieces, yet it takes rank 0, so the hit with the ref id becomes
    // 1. The 7 in the first id must not carry over to it.
    xml.insert(xml.find("<Hit>"), "<Hit>\n  <Hit_id>gnl|BL_ORD_ID|7</Hit_id>\n</Hit>\n");
    ASSERT_TRUE(read(xml, result, error)) << error;
    ASSERT_EQ(result.hsps.size(), 1u);
    EXPECT_EQ(result.hsps[0].subjectOrdinal, 1);
    EXPECT_EQ(result.hsps[0].querySeq, "AC-GT");
}

TEST(BlastallXmlReader, EachQueryOfASearchGetsItsOwnPieces) {
    // Two queries: the first finds two subjects, the second one; ranks start again with each query.
    const std::string first = output("ref|a|", hspLines("1", "AC-GT", "ACTGT"));
    std::string second = output("ref|b|", hspLines("2", "A--GT", "ACTGT"));
    // Both outputs lose their BlastOutput wrapper and become two Iteration elements under one
    // root, with the version stated once ahead of them.
    std::string both =
        "<BlastOutput>\n<BlastOutput_version>BLASTN 2.12.0+</BlastOutput_version>\n<Iteration>\n" +
        first.substr(first.find("<Iteration_hits>"),
                     first.find("</BlastOutput>") - first.find("<Iteration_hits>")) +
        "</Iteration>\n<Iteration>\n" +
        second.substr(second.find("<Iteration_hits>"),
                      second.find("</BlastOutput>") - second.find("<Iteration_hits>")) +
        "</Iteration>\n</BlastOutput>\n";
    // find returns the first "<Hit>", so only the first query gains a subject. It goes in front,
    // which moves ref|a| to rank 1.
    both.insert(both.find("<Hit>"), "<Hit>\n  <Hit_id>ref|c|</Hit_id>\n<Hsp>\n" +
                                        hspLines("1", "AC-GT", "ACTGT") + "</Hsp>\n</Hit>\n");
    std::istringstream in(both);
    std::vector<BlastSearchResult> searches;
    std::string error;
    ASSERT_TRUE(readBlastXmlSearches(in, searches, error)) << error;
    ASSERT_EQ(searches.size(), 2u);
    ASSERT_EQ(searches[0].hsps.size(), 2u);
    EXPECT_EQ(searches[0].hsps[1].subjectOrdinal, 1);
    ASSERT_EQ(searches[1].hsps.size(), 1u);
    EXPECT_EQ(searches[1].hsps[0].subjectOrdinal, 0);
    EXPECT_EQ(searches[1].hsps[0].querySeq, "A--GT");
    // The version stands once, before the first Iteration, and still has to reach the second
    // search.
    EXPECT_EQ(searches[1].programVersion, "BLASTN 2.12.0+");
}

// The output with the lengths BLAST+ states: the query's and, for the hit, its database sequence's.
std::string withLengths(std::string xml, long queryLength, long hitLength) {
    // Both lengths go in ahead of the pieces they bound. The find calls rely on the exact tags and
    // indentation that output writes, and change only the first match.
    xml.insert(xml.find("<Iteration_hits>"),
               "<Iteration_query-len>" + std::to_string(queryLength) + "</Iteration_query-len>\n");
    xml.insert(xml.find("  <Hit_hsps>"), "  <Hit_len>" + std::to_string(hitLength) + "</Hit_len>\n");
    return xml;
}

// Both rows hold five bases without gaps, so the coordinates passed in must span five bases,
// upwards or downwards. Then a refusal comes from the stated lengths and not from a piece that
// does not fit its rows.
std::string piece(const std::string& queryFrom, const std::string& queryTo, const std::string& hitFrom,
                  const std::string& hitTo) {
    return "      <Hsp_query-from>" + queryFrom + "</Hsp_query-from>\n      <Hsp_query-to>" + queryTo +
           "</Hsp_query-to>\n      <Hsp_hit-from>" + hitFrom + "</Hsp_hit-from>\n      <Hsp_hit-to>" + hitTo +
           "</Hsp_hit-to>\n      <Hsp_qseq>ACGTA</Hsp_qseq>\n      <Hsp_hseq>ACGTA</Hsp_hseq>\n";
}

TEST(BlastallXmlReader, CoordinatesPastTheQueryOrTheDatabaseSequenceAreRefusedNamingThem) {
    // Two fuzzing findings: a piece at the end of long's range, and a second piece of one hit a billion
    // bases from the first; and a subject stretch past the end of its database sequence. What fits the
    // stated lengths reads, the minus strand's farther end included.
    const std::string past = "(subject 0): query coordinates ";
    // The second case closes one Hsp and opens another inside the same hit, hence "alignment 2"
    // with subject 0 unchanged. The last case touches both limits exactly, query base 21 of 21 and
    // subject base 48502 of 48502, and must read.
    const struct {
        std::string hsps;
        std::string errorPart; // empty: reads
    } cases[] = {
        {piece("9223372036854775803", "9223372036854775807", "1", "5"),
         "alignment 1 " + past +
             "9223372036854775803-9223372036854775807 lie past the query's end (21 bases)"},
        {piece("1", "5", "1", "5") + "    </Hsp>\n    <Hsp>\n" + piece("1000000001", "1000000005", "6", "10"),
         "alignment 2 " + past + "1000000001-1000000005 lie past the query's end (21 bases)"},
        {piece("1", "5", "48500", "48504"),
         "alignment 1 (subject 0): subject coordinates 48500-48504 lie past the end of that database "
         "sequence (48502 bases)"},
        {piece("17", "21", "48502", "48498"), ""},
    };
    for (const auto& [hsps, errorPart] : cases) {
        const std::string xml = withLengths(output("gnl|BL_ORD_ID|0", hsps), 21, 48502);
        BlastSearchResult result;
        std::string error;
        EXPECT_EQ(read(xml, result, error), errorPart.empty()) << xml;
        // An empty errorPart is found at position 0 of any string, so this check also holds for
        // the case that reads.
        EXPECT_NE(error.find(errorPart), std::string::npos) << error;
    }
}

TEST(BlastallXmlReader, BrokenOutputIsAnError) {
    // After the bad number come three misfits: rows of 4 and 5 letters; a query row that starts
    // with a gap, though its four bases match 1 to 4; and four bases where 2 to 4 allows three.
    // The last case is a fitting piece cut off after 300 characters, inside its Hsp element.
    const struct {
        std::string xml;
        std::string errorPart;
    } cases[] = {
        {output("gnl|BL_ORD_ID|0", hspLines("x1", "ACGT", "ACGTA")),
         "line 10: bad number 'x1' in Hsp_query-from"},
        {output("gnl|BL_ORD_ID|0", hspLines("1", "ACGT", "ACGTA")), "alignment 1 (subject 0) does not fit"},
        {output("gnl|BL_ORD_ID|0", hspLines("1", "-ACGT", "ACGTA")), "does not fit"},
        {output("gnl|BL_ORD_ID|0", hspLines("2", "ACG-T", "ACGTA")), "does not fit"},
        {output("gnl|BL_ORD_ID|0", hspLines("1", "AC-GT", "ACTGT")).substr(0, 300), "ends early"},
    };
    for (const auto& [xml, errorPart] : cases) {
        BlastSearchResult result;
        std::string error;
        EXPECT_FALSE(read(xml, result, error)) << xml;
        EXPECT_NE(error.find(errorPart), std::string::npos) << error;
    }
}

} // namespace
