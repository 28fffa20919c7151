// The SNP list of a batch: TSV and VCF lines, the reasons of bad lines, stems and repeats, format detection.
#include "batch/snp_list.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Calls the two-argument parseSnpList, so no assay type is named here. The test that depends on
// the type calls the parser directly with three arguments.
SnpList parsed(const std::string& text, SnpInputFormat format = SnpInputFormat::Tsv) {
    std::istringstream in(text);
    return parseSnpList(in, format);
}

// line|id|stem|contig|position|margin, so a failure shows the whole entry.
std::string described(const SnpEntry& snp) {
    // An unset margin prints as "-", which keeps it apart from a margin of 0:
    // "5|rs7|rs7|data/lambda.fa|42|0" has one, "1|rs1|rs1|c|5|-" has none.
    return std::to_string(snp.line) + "|" + snp.id + "|" + snp.stem + "|" + snp.contig + "|" +
           std::to_string(snp.position) + "|" + (snp.margin ? std::to_string(*snp.margin) : "-");
}

std::vector<std::string> described(const SnpList& list) {
    std::vector<std::string> lines;
    for (const SnpEntry& snp : list.snps)
        lines.push_back(described(snp));
    for (const BadSnpLine& bad : list.bad)
        lines.push_back("bad " + std::to_string(bad.line) + "|" + bad.id + "|" + bad.reason);
    return lines;
}

TEST(SnpList, ReadsGoodTsvWithOrWithoutHeaderMarginAndCrlf) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"plain, last line unended",
         "rs1\tlambda.fa\t100\nrs2\tchr20\t32000\t40",
         {"1|rs1|rs1|lambda.fa|100|-", "2|rs2|rs2|chr20|32000|40"}},
        {"header, comments, blank lines, CRLF",
         "# panel 3\r\nID\tcontig\tposition\tmargin\r\n\r\n \t \r\nrs7\tdata/lambda.fa\t0042\t0\r\n",
         {"5|rs7|rs7|data/lambda.fa|42|0"}},
        {"byte order mark before the header",
         "\xEF\xBB\xBFid\tcontig\tposition\nrs1\tc\t1\n",
         {"2|rs1|rs1|c|1|-"}},
        {"empty fourth column leaves the margin unset", "rs1\tc\t5\t\n", {"1|rs1|rs1|c|5|-"}},
        {"largest position a long holds",
         "big\tc\t9223372036854775807\t9223372036854775807\n",
         {"1|big|big|c|9223372036854775807|9223372036854775807"}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(described(parsed(c.text)), c.expected) << c.name;
}

TEST(SnpList, NamesTheValueAtFaultOfEachBadTsvLine) {
    // The header these lines are parsed under names just three columns, yet a fourth field is
    // still read as the margin and a fifth as the ref. That is why the count in the message is 3
    // to 5.
    const struct {
        std::string line;
        // The first tab-separated field, even when the line is bad. With spaces in place of tabs
        // the whole line is that one field, so all of "rs1 c.fa 100" becomes the id.
        std::string id;
        // Compared as a whole, so a change of wording in the parser must be made here too. Limits
        // show in pairs: margin '-1' is below 0, while '-0' is refused as no whole number at all.
        std::string reason;
    } cases[] = {
        {"rs1\tc.fa", "rs1",
         "has 2 fields, not 3 to 5 (id, contig, position, margin, ref) separated by tabs"},
        {"rs1\tc.fa\t100\t5\tA\tx", "rs1",
         "has 6 fields, not 3 to 5 (id, contig, position, margin, ref) separated by tabs"},
        {"rs1 c.fa 100", "rs1 c.fa 100",
         "has 1 field, not 3 to 5 (id, contig, position, margin, ref) separated by tabs "
         "(are the columns separated by spaces?)"},
        {"rs1\tc.fa\t100\t5\tx", "rs1", "ref 'x' is not bases (A, C, G, T or N)"},
        {"rs1\tc.fa\t100\t\tA/G", "rs1", "ref 'A/G' is not bases (A, C, G, T or N)"},
        {"\tc.fa\t100", "", "id is empty"},
        {"rs1\t\t100", "rs1", "contig is empty"},
        {"rs1\tc.fa\t", "rs1", "position is empty"},
        {"rs1\tc.fa\tforty", "rs1", "position 'forty' is not a whole number"},
        {"rs1\tc.fa\t3.2e7", "rs1", "position '3.2e7' is not a whole number"},
        {"rs1\tc.fa\t32,000", "rs1", "position '32,000' is not a whole number"},
        {"rs1\tc.fa\t12x", "rs1", "position '12x' is not a whole number"},
        {"rs1\tc.fa\t 12", "rs1", "position ' 12' is not a whole number"},
        {"rs1\tc.fa\t-5", "rs1", "position '-5' is below 1"},
        {"rs1\tc.fa\t0", "rs1", "position '0' is below 1"},
        {"rs1\tc.fa\t9223372036854775808", "rs1", "position '9223372036854775808' is too large"},
        {"rs1\tc.fa\t100\tten", "rs1", "margin 'ten' is not a whole number"},
        {"rs1\tc.fa\t100\t-1", "rs1", "margin '-1' is below 0"},
        {"rs1\tc.fa\t100\t-0", "rs1", "margin '-0' is not a whole number"},
        {"rs1\tc.fa\t100\t99999999999999999999", "rs1", "margin '99999999999999999999' is too large"},
        // Only the first line may be a header; a second one is a line like any other.
        {"id\tcontig\tposition", "id", "position 'position' is not a whole number"},
    };
    for (const auto& c : cases) {
        // Line 4: the header, a comment and an empty line come first.
        const SnpList list = parsed("id\tcontig\tposition\n#\n\n" + c.line + "\r\nrs9\tc.fa\t7\n");
        // An ASSERT leaves the whole test, which keeps bad[0] from being read out of an empty
        // list. The cases after a failing one then do not run.
        ASSERT_EQ(list.bad.size(), 1u) << c.line;
        EXPECT_EQ(list.bad[0].line, 4) << c.line;
        EXPECT_EQ(list.bad[0].id, c.id) << c.line;
        // The line ended in CRLF, so this also shows that the carriage return is dropped before a
        // value is quoted: the reason says 'forty' with nothing after the y.
        EXPECT_EQ(list.bad[0].reason, c.reason) << c.line;
        ASSERT_EQ(list.snps.size(), 1u) << c.line;
        EXPECT_EQ(list.snps[0].line, 5) << c.line;
    }
}

TEST(SnpList, QuotesAValueOnOneShortLine) {
    // The carriage return stands inside the value, not before the line feed, so it does not end
    // the line. The value is 2 + 1 + 2 + 100 = 105 characters long.
    const SnpList list = parsed("rs1\tc\t12\r34" + std::string(100, '5') + "\n");
    ASSERT_EQ(list.bad.size(), 1u);
    // The quote holds the first 60 characters: the 5 of "12?34", with "?" in place of the carriage
    // return, and 55 of the hundred fives. The length given is that of the full value.
    EXPECT_EQ(list.bad[0].reason,
              "position '12?34" + std::string(55, '5') + "... (105 characters)' is not a whole number");
}

TEST(SnpList, ReadsVcfDataLinesAndNamesUnnamedSnpsByPlace) {
    const std::string vcf = "##fileformat=VCFv4.2\n"
                            "##contig=<ID=chr20,length=64444167>\n"
                            "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n"
                            "chr20\t14370\trs6054257\tG\tA\t29\tPASS\tNS=3\n"
                            "chr20\t17330\t.\tT\tA\t3\tq10\tNS=3\r\n"
                            "chr20\t1110696\trs6040355;rs6040356\tA\tG,T\t67\tPASS\tNS=2\n"
                            "chr20\t1230237\t\tT\t.\n"
                            "chr20\t1234567\tmicrosat1\tGTC\n"
                            "chr20\t0\trs0\tG\tA\n"
                            "chr20\tforty\t.\tG\tA\n"
                            "\t5\trs5\tG\tA\n"
                            "\n"
                            "chr20\t17330\t.\tT\tG\n"
                            "chr20\t14370\trs6054257\tG\tC\n";
    const std::vector<std::string> expected = {
        "4|rs6054257|rs6054257|chr20|14370|-",
        "5|chr20:17330|chr20_17330|chr20|17330|-",
        "6|rs6040355;rs6040356|rs6040355_rs6040356|chr20|1110696|-",
        "7|chr20:1230237|chr20_1230237|chr20|1230237|-",
        "bad 8|microsat1|has 4 fields, a VCF data line needs at least 5 (CHROM, POS, ID, REF, ALT) "
        "separated by tabs",
        "bad 9|rs0|POS '0' is below 1",
        "bad 10|.|POS 'forty' is not a whole number",
        "bad 11|rs5|CHROM is empty",
        "bad 13|chr20:17330|id 'chr20:17330' repeats line 5",
        "bad 14|rs6054257|id 'rs6054257' repeats line 4",
    };
    EXPECT_EQ(described(parsed(vcf, SnpInputFormat::Vcf)), expected);
}

TEST(SnpList, KeepsTheReferenceBasesOfAVcfAndOfATsvRefColumnWhereverItsHeaderPutsIt) {
    // Without a header the fourth field is the margin and the fifth the ref. A header with REF
    // fourth swaps them, so "T", "30" gives a:T:30, and a bare 30 in that place is refused as
    // bases. Header names match in either case, while the bases keep theirs: "ac" stays "ac".
    const struct {
        const char* name;
        std::string text;
        SnpInputFormat format;
        std::vector<std::string> refs; // of the good lines, then the bad lines' reasons
    } cases[] = {
        {"margin then ref",
         "a\tc\t5\t30\tG\nb\tc\t6\t\tac\nc\tc\t7\t30\n",
         SnpInputFormat::Tsv,
         {"a:G:30", "b:ac:-", "c::30"}},
        {"a header naming ref fourth",
         "id\tcontig\tposition\tREF\tmargin\na\tc\t5\tT\t30\nb\tc\t6\tN\n",
         SnpInputFormat::Tsv,
         {"a:T:30", "b:N:-"}},
        {"a header naming ref fourth, a margin there",
         "id\tcontig\tposition\tref\na\tc\t5\t30\n",
         SnpInputFormat::Tsv,
         {"ref '30' is not bases (A, C, G, T or N)"}},
        {"VCF REF, one base or more",
         "20\t5\t.\tC\tT\n20\t6\t.\tCAG\tC\n20\t7\t.\t.\tC\n",
         SnpInputFormat::Vcf,
         {"20:5:C:-", "20:6:CAG:-", "REF '.' is not bases (A, C, G, T or N)"}},
    };
    for (const auto& c : cases) {
        const SnpList list = parsed(c.text, c.format);
        // Written out here as id:ref:margin, because described() leaves the ref out. An empty
        // middle part, as in "c::30", means that the line gave no ref.
        std::vector<std::string> refs;
        for (const SnpEntry& snp : list.snps)
            refs.push_back(snp.id + ":" + snp.ref + ":" + (snp.margin ? std::to_string(*snp.margin) : "-"));
        for (const BadSnpLine& bad : list.bad)
            refs.push_back(bad.reason);
        EXPECT_EQ(refs, c.refs) << c.name;
    }
}

// A VCF whose REF/ALT an assay type other than PAIR cannot tell apart, and a TSV's alleles column.
TEST(SnpList, AnAssayTypeReadsTheAllelesAndRefusesWhatItCannotTellApartWhilePairLeavesThemUnread) {
    // One record for each kind of REF/ALT, with the kind as its ID so that a failure names it.
    // There are no header lines, which the VCF reader accepts.
    const std::string vcf = "20\t5\tsnv\tC\tT\n"
                            "20\t6\tlower\tc\tg\n"
                            "20\t7\tmulti\tA\tG,T\n"
                            "20\t8\tdeletion\tCAG\tC\n"
                            "20\t9\tinsertion\tA\tAT\n"
                            "20\t10\tmnp\tAC\tGT\n"
                            "20\t11\tnoalt\tC\t.\n"
                            "20\t12\tsame\tC\tc\n"
                            "20\t13\tunknown\tN\tA\n"
                            "20\t14\tsymbolic\tC\t<DEL>\n";
    // The part the KASP reasons share. Other types put their own name in its place, as the TaqMan
    // and CAPS cases below show.
    const std::string kasp = "a KASP assay (CORE_ASSAY TYPE)";
    // The alleles are put in upper case but the ref keeps the case of the file, so "lower" with c
    // and g gives C/G beside c. The comparison ignores case as well: C and c count as the same
    // base and are refused.
    const std::vector<std::string> vcfAsKasp = {
        "snv:C/T:C:-",
        "lower:C/G:c:-",
        "bad multi: ALT 'G,T' holds several alleles: " + kasp + " tells two apart",
        "bad deletion: REF 'CAG' and ALT 'C' are an indel: " + kasp + " is designed for a SNP of one base",
        "bad insertion: REF 'A' and ALT 'AT' are an indel: " + kasp + " is designed for a SNP of one base",
        "bad mnp: REF 'AC' and ALT 'GT' change several bases: " + kasp + " is designed for a SNP of one base",
        "bad noalt: REF 'C' and ALT '.' are not two different bases (A, C, G or T): " + kasp +
            " needs the SNP's two alleles",
        "bad same: REF 'C' and ALT 'c' are not two different bases (A, C, G or T): " + kasp +
            " needs the SNP's two alleles",
        "bad unknown: REF 'N' and ALT 'A' are not two different bases (A, C, G or T): " + kasp +
            " needs the SNP's two alleles",
        "bad symbolic: REF 'C' and ALT '<DEL>' are not two different bases (A, C, G or T): " + kasp +
            " needs the SNP's two alleles",
    };
    // Under PAIR the same ten records are all good, with the alleles left empty. REF is still read
    // and kept, even where it is CAG or N.
    const std::vector<std::string> vcfAsPair = {
        "snv::C:-",  "lower::c:-", "multi::A:-", "deletion::CAG:-", "insertion::A:-",
        "mnp::AC:-", "noalt::C:-", "same::C:-",  "unknown::N:-",    "symbolic::C:-",
    };
    // The header names four columns, but a margin and a ref may still follow them, which makes 6
    // the most. Row e has 7 fields and is bad under CAPS and PAIR alike, while the unusable
    // alleles of rows c and d matter to CAPS alone. An empty alleles field, as in row b, is no
    // error.
    const std::string alleles = "id\tcontig\tposition\talleles\n"
                                "a\tc\t5\tc/t\n"
                                "b\tc\t6\t\n"
                                "c\tc\t7\tC-T\n"
                                "d\tc\t8\tC/C\n"
                                "e\tc\t9\tC/T\t30\tC\tx\n";
    // The alleles column exists only where a header names it. Without one, "b, c, 6, 30, G, C/T"
    // is a line with one field too many, not a line with alleles.
    const struct {
        const char* name;
        std::string text;
        SnpInputFormat format;
        AssayType type;
        std::vector<std::string> expected; // id:alleles:ref:margin of the good lines, then the bad lines
    } cases[] = {
        {"VCF, KASP", vcf, SnpInputFormat::Vcf, AssayType::kasp, vcfAsKasp},
        {"VCF, PAIR", vcf, SnpInputFormat::Vcf, AssayType::pair, vcfAsPair},
        {"VCF, TaqMan names its type",
         "20\t7\tmulti\tA\tG,T\n",
         SnpInputFormat::Vcf,
         AssayType::taqman,
         {"bad multi: ALT 'G,T' holds several alleles: a TAQMAN assay (CORE_ASSAY TYPE) tells two apart"}},
        {"TSV alleles column, CAPS",
         alleles,
         SnpInputFormat::Tsv,
         AssayType::caps,
         {"a:C/T::-", "b:::-",
          "bad c: alleles 'C-T' are not two different bases written as C/T, which a CAPS assay "
          "(CORE_ASSAY TYPE) needs",
          "bad d: alleles 'C/C' are not two different bases written as C/T, which a CAPS assay "
          "(CORE_ASSAY TYPE) needs",
          "bad e: has 7 fields, not 3 to 6 (id, contig, position, alleles, margin, ref) separated by tabs"}},
        {"TSV alleles column, PAIR",
         alleles,
         SnpInputFormat::Tsv,
         AssayType::pair,
         {"a:::-", "b:::-", "c:::-", "d:::-",
          "bad e: has 7 fields, not 3 to 6 (id, contig, position, alleles, margin, ref) separated by tabs"}},
        {"TSV without an alleles column, KASP",
         "a\tc\t5\t30\tG\nb\tc\t6\t30\tG\tC/T\n",
         SnpInputFormat::Tsv,
         AssayType::kasp,
         {"a::G:30",
          "bad b: has 6 fields, not 3 to 5 (id, contig, position, margin, ref) separated by tabs"}},
        {"alleles last",
         "id\tcontig\tposition\tmargin\tref\tAlleles\na\tc\t5\t30\tC\tC/T\n",
         SnpInputFormat::Tsv,
         AssayType::kasp,
         {"a:C/T:C:30"}},
        {"ref first, alleles between it and the margin",
         "id\tcontig\tposition\tref\talleles\tmargin\na\tc\t5\tC\tC/T\t30\nb\tc\t6\tC\n",
         SnpInputFormat::Tsv,
         AssayType::kasp,
         {"a:C/T:C:30", "b::C:-"}},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        // The type goes straight to the parser, since parsed() has no parameter for it.
        const SnpList list = parseSnpList(in, c.format, c.type);
        std::vector<std::string> read;
        for (const SnpEntry& snp : list.snps)
            read.push_back(snp.id + ":" + snp.alleles + ":" + snp.ref + ":" +
                           (snp.margin ? std::to_string(*snp.margin) : "-"));
        for (const BadSnpLine& bad : list.bad)
            read.push_back("bad " + bad.id + ": " + bad.reason);
        EXPECT_EQ(read, c.expected) << c.name;
    }
}

// The line has five fields, the fewest a VCF data line may have, so it passes the count and fails
// at its POS. With fewer fields the reason would be about the count instead.
TEST(SnpList, VcfHasNoHeaderLineButItsOwn) {
    // "id" first is a data line in a VCF: its POS is what is wrong.
    const SnpList list = parsed("id\tx\ty\tz\tw\n", SnpInputFormat::Vcf);
    ASSERT_EQ(list.bad.size(), 1u);
    EXPECT_EQ(list.bad[0].reason, "POS 'x' is not a whole number");
}

TEST(SnpList, StemsAreSafeFileNames) {
    // Letters, digits, "_", "-" and "." stay, and other bytes become "_" one by one, so the
    // two-byte é gives two underscores. A leading dot gets "_" put before it. The cut to 100
    // characters comes after that: "_." leaves room for 98 of the 150 b's.
    const struct {
        std::string id;
        std::string stem;
    } cases[] = {
        {"rs12", "rs12"},
        {"Chr_1.snp-2", "Chr_1.snp-2"},
        {"snp 12", "snp_12"},
        {"chr1/100", "chr1_100"},
        {"../etc/passwd", "_.._etc_passwd"},
        {".", "_."},
        {"..", "_.."},
        {".hidden", "_.hidden"},
        {"snp\xC3\xA9", "snp__"},
        {"a:b;c*d", "a_b_c_d"},
        {std::string(150, 'a'), std::string(100, 'a')},
        {"." + std::string(150, 'b'), "_." + std::string(98, 'b')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(snpStemOf(c.id), c.stem) << c.id;
        // The same id goes through the parser as well, to show that the entry's stem is the one
        // snpStemOf gives and that the id itself stays as written.
        const SnpList list = parsed(c.id + "\tc\t1\n");
        ASSERT_EQ(list.snps.size(), 1u) << c.id;
        EXPECT_EQ(list.snps[0].stem, c.stem) << c.id;
        EXPECT_EQ(list.snps[0].id, c.id);
    }
}

TEST(SnpList, ALaterIdWhoseStemCollidesIsABadLine) {
    // With "1" or "2" added the ids are 101 characters long and differ only in the last one, which
    // the cut to 100 removes. Both get the same stem.
    const std::string longId = std::string(100, 'x');
    const std::string text = "rs 1\tc\t1\n"
                             "rs/1\tc\t2\n"
                             "rs_1\tc\t3\n"
                             "RS 1\tc\t4\n" +
                             longId + "1\tc\t5\n" + longId + "2\tc\t6\n" +
                             "..\tc\t7\n"
                             "_..\tc\t8\n"
                             "rs 1\tc\t9\n";
    const std::vector<std::string> expected = {
        "1|rs 1|rs_1|c|1|-",
        "4|RS 1|RS_1|c|4|-",
        "5|" + longId + "1|" + longId + "|c|5|-",
        "7|..|_..|c|7|-",
        "bad 2|rs/1|id 'rs/1' has the same file name as line 1's id 'rs 1'",
        "bad 3|rs_1|id 'rs_1' has the same file name as line 1's id 'rs 1'",
        "bad 6|" + longId + "2|id '" + std::string(60, 'x') +
            "... (101 characters)' has the same file name as line 5's id '" + std::string(60, 'x') +
            "... (101 characters)'",
        "bad 8|_..|id '_..' has the same file name as line 7's id '..'",
        "bad 9|rs 1|id 'rs 1' repeats line 1",
    };
    EXPECT_EQ(described(parsed(text)), expected);
}

TEST(SnpList, AnIdOfABadLineIsFreeForALaterLine) {
    const SnpList list = parsed("rs1\tc\tx\nrs1\tc\t5\n");
    ASSERT_EQ(list.snps.size(), 1u);
    EXPECT_EQ(list.snps[0].line, 2);
    ASSERT_EQ(list.bad.size(), 1u);
    EXPECT_EQ(list.bad[0].line, 1);
}

TEST(SnpList, FormatFollowsTheNameEndingOrTheFirstLine) {
    // The ending counts in either case and goes before the content: panel.vcf.tsv is TSV although
    // its first line looks like a VCF's. A name such as panel.txt leaves the choice to the first
    // line, which needs the leading "##". The name "vcf" has no dot and so no ending.
    const struct {
        const char* fileName;
        const char* firstLine;
        SnpInputFormat format;
    } cases[] = {
        {"panel.vcf", "", SnpInputFormat::Vcf},
        {"dir/PANEL.VCF", "rs1\tc\t1", SnpInputFormat::Vcf},
        {"panel.txt", "##fileformat=VCFv4.3", SnpInputFormat::Vcf},
        {"panel.tsv", "id\tcontig\tposition", SnpInputFormat::Tsv},
        {"panel.vcf.tsv", "#CHROM\tPOS", SnpInputFormat::Tsv},
        {"vcf", "fileformat=VCF", SnpInputFormat::Tsv},
        {"", "", SnpInputFormat::Tsv},
    };
    for (const auto& c : cases)
        EXPECT_EQ(snpInputFormatOf(c.fileName, c.firstLine), c.format) << c.fileName << " / " << c.firstLine;
}

} // namespace
