// Known variants read from real VCF files in every form htslib reads: plain, gzip, bgzip (indexed on first
// use), bgzip with a tabix or a CSI index; and the files it must refuse, by name.
#include "core/sequence/vcf_reader.h"

#include <gtest/gtest.h>

#include "core/pipeline/shell_command.h"
#include "support/scratch.h"

namespace {

// AF is declared with Number=A, one value for each alternative allele. Only chr20 is declared as a
// contig, although the records below also use chr21.
const std::string HEADER = "##fileformat=VCFv4.2\n"
                           "##contig=<ID=chr20,length=63025520>\n"
                           "##INFO=<ID=AF,Number=A,Type=Float,Description=\"Allele frequency\">\n"
                           "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n";

// A deletion reaching into the stretch 1000-1100 from before it, a SNP, an insertion, a two-allele site, a
// variant without AF and one with a missing AF, one past the stretch, and another chromosome.
const std::string BODY = "chr20\t995\t.\tGAAAAAA\tG\t.\tPASS\tAF=0.2\n"
                         "chr20\t1010\trs1\tA\tG\t.\tPASS\tAF=0.005\n"
                         "chr20\t1050\t.\tA\tACCA\t.\tPASS\tAF=0.08\n"
                         "chr20\t1060\t.\tC\tT,G\t.\tPASS\tAF=0.2,0.3\n"
                         "chr20\t1070\t.\tT\tC\t.\tPASS\t.\n"
                         "chr20\t1080\t.\tT\tC\t.\tPASS\tAF=.\n"
                         "chr20\t1200\t.\tT\tC\t.\tPASS\tAF=0.5\n"
                         "chr21\t1050\t.\tT\tC\t.\tPASS\tAF=0.5\n";

void run(const std::string& command) {
    // The command's first word, such as "bgzip", serves as its label. A failed ASSERT returns from
    // this helper only, so the calling test carries on with its next line.
    const CommandResult result = runShellCommand(command, command.substr(0, command.find(' ')));
    ASSERT_TRUE(result.ok()) << command << ": " << result.failure;
}

TEST(VcfReader, EveryFileFormReadsTheSameStretchUnderTheChrTwinOfTheContigName) {
    ScratchDir dir("vcf-forms");
    const std::string plain = dir.file("plain.vcf");
    writeFile(plain, HEADER + BODY);
    const std::string q = shellQuote(plain);
    // Both gzip and bgzip output get names in .vcf.gz, so the name does not tell which of them can
    // be indexed. The files differ further in their index: none for gzip and fresh, a .tbi for
    // tabix, and a .csi through the option -C.
    run("gzip -c " + q + " > " + shellQuote(dir.file("gzip.vcf.gz")));
    run("bgzip -c " + q + " > " + shellQuote(dir.file("fresh.vcf.gz")));
    run("bgzip -c " + q + " > " + shellQuote(dir.file("tabix.vcf.gz")) + " && tabix -p vcf " +
        shellQuote(dir.file("tabix.vcf.gz")));
    run("bgzip -c " + q + " > " + shellQuote(dir.file("csi.vcf.gz")) + " && tabix -C -p vcf " +
        shellQuote(dir.file("csi.vcf.gz")));
    // Only the bgzip file that has no index yet gets one written. Plain text and gzip are read
    // without one, and an index that is already there is used.
    const struct {
        const char* file;
        bool indexWritten;
    } forms[] = {{"plain.vcf", false},
                 {"gzip.vcf.gz", false},
                 {"fresh.vcf.gz", true},
                 {"tabix.vcf.gz", false},
                 {"csi.vcf.gz", false}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.file);
        VcfStretch stretch;
        std::string error;
        // The contig is asked for as "20" while the file says "chr20"; the name found in the file
        // is what comes back in stretch.chromosome.
        ASSERT_TRUE(readVcfStretch(dir.file(form.file), "20", 1000, 1100, stretch, error)) << error;
        EXPECT_EQ(stretch.chromosome, "chr20");
        EXPECT_EQ(stretch.indexWritten, form.indexWritten);
        std::vector<long long> positions;
        for (const KnownVariant& variant : stretch.variants)
            positions.push_back(variant.position);
        // The deletion at 995 is included because its last reference base is within the stretch.
        // The record at 1200 is past the end, and the one at 1050 on chr21 has a fitting position
        // but the wrong chromosome.
        EXPECT_EQ(positions, (std::vector<long long>{995, 1010, 1050, 1060, 1070, 1080}));
        // The entries are read by index below, so a wrong number of variants, already reported by
        // the check above, moves on to the next form instead of reading past the end.
        if (stretch.variants.size() != 6)
            continue;
        EXPECT_EQ(stretch.variants[0].referenceLength, 7);
        // The seven reference bases GAAAAAA cover 995 to 995 + 7 - 1 = 1001, which reaches two
        // bases into the stretch.
        EXPECT_EQ(stretch.variants[0].lastPosition(), 1001);
        EXPECT_EQ(stretch.variants[1].id, "rs1");
        EXPECT_DOUBLE_EQ(*stretch.variants[1].alleleFrequency, 0.005);
        EXPECT_EQ(stretch.variants[2].referenceLength, 1);
        EXPECT_EQ(stretch.variants[2].alternatives, "ACCA");
        EXPECT_EQ(stretch.variants[3].alternatives, "T,G");
        // The site has AF=0.2,0.3 for its two alternatives and must yield the single value 0.3,
        // neither the first one nor the sum 0.5.
        EXPECT_DOUBLE_EQ(*stretch.variants[3].alleleFrequency, 0.3);
        // An INFO column without AF and an AF given as "." both leave the frequency unset. It must
        // not become 0, which would be a real frequency.
        EXPECT_FALSE(stretch.variants[4].alleleFrequency);
        EXPECT_FALSE(stretch.variants[5].alleleFrequency);
    }
    EXPECT_NE(readFile(dir.file("fresh.vcf.gz.tbi")), "");
}

TEST(VcfReader, AFileWithoutTheContigsChromosomeListsThoseItHolds) {
    ScratchDir dir("vcf-other");
    writeFile(dir.file("other.vcf"), HEADER + BODY);
    VcfStretch stretch;
    std::string error;
    // A chromosome that the file does not hold is no error: the call succeeds with an empty
    // chromosome name and no variants, and lists the names so that a caller can show them.
    ASSERT_TRUE(readVcfStretch(dir.file("other.vcf"), "X", 1, 5000, stretch, error)) << error;
    EXPECT_EQ(stretch.chromosome, "");
    EXPECT_TRUE(stretch.variants.empty());
    // chr21 is listed although the header does not declare it, so the list cannot come from the
    // contig lines alone.
    EXPECT_EQ(stretch.chromosomes, (std::vector<std::string>{"chr20", "chr21"}));
}

TEST(VcfReader, UnreadableFilesAndMalformedOrOutOfRangeFrequenciesFailNamingTheFile) {
    ScratchDir dir("vcf-bad");
    // Except for the missing file and the FASTA file, the faults are in a record that must be read
    // before they can be seen. In the case of 0.2,1.5 the first value is valid, so checking only
    // that one would not be enough. The string case keeps just the column line of HEADER, since it
    // has to declare AF with another type.
    const struct {
        const char* file;
        std::string text; // empty: the file is not there
        const char* said;
    } cases[] = {
        {"missing.vcf", "", "missing.vcf cannot be opened"},
        {"contig.fa", ">20\nACGT\n", "contig.fa is not a VCF file"},
        {"string-af.vcf",
         "##fileformat=VCFv4.2\n##INFO=<ID=AF,Number=A,Type=String,Description=\"x\">\n" +
             HEADER.substr(HEADER.find("#CHROM")) + "chr20\t1050\t.\tA\tG\t.\tPASS\tAF=high\n",
         "gives variant chr20:1050 an AF that is no number"},
        {"negative-af.vcf", HEADER + "chr20\t1050\t.\tA\tG\t.\tPASS\tAF=-0.5\n",
         "gives variant chr20:1050 an AF of -0.5, which is no frequency (it must lie from 0 to 1)"},
        {"large-af.vcf", HEADER + "chr20\t1060\t.\tC\tT,G\t.\tPASS\tAF=0.2,1.5\n",
         "gives variant chr20:1060 an AF of 1.5, which is no frequency"},
        {"nan-af.vcf", HEADER + "chr20\t1070\t.\tT\tC\t.\tPASS\tAF=nan\n",
         "gives variant chr20:1070 an AF of nan, which is no frequency"},
        {"short-line.vcf", HEADER + "chr20\t1050\n", "gives variant chr20:1050 no reference allele"},
        {"bad-position.vcf", HEADER + "chr20\tfirst\t.\tA\tG\t.\tPASS\tAF=0.1\n",
         "bad-position.vcf holds a record of chr20 whose position cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        if (!c.text.empty())
            writeFile(dir.file(c.file), c.text);
        VcfStretch stretch;
        std::string error;
        EXPECT_FALSE(readVcfStretch(dir.file(c.file), "20", 1000, 1100, stretch, error));
        // Two parts of the message are checked: the full path behind a fixed phrase, and the fault
        // itself.
        EXPECT_NE(error.find("known variants file " + dir.file(c.file)), std::string::npos) << error;
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
    }
}

} // namespace
