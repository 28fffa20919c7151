// quorlen-cli end to end on phage lambda with known variants (CORE_VARIANTS VCF) checked against the genome:
// a REF that is not the genome's base is named in a warning, most of them fail the run as another
// assembly's, and an AF outside 0 to 1 is refused naming its variant.
#include <gtest/gtest.h>

#include <string>

#include "support/workdir.h"

namespace {

const std::string LAMBDA = "gi|9626243|ref|NC_001416.1|";

struct Variant {
    int position;
    bool wrongReference;
    const char* frequency;
};

// A VCF line of lambda at position: its REF the genome's base, or another one when wrongReference.
std::string vcfLine(const std::string& contig, const Variant& variant) {
    const char base = contig.at(variant.position - 1);
    const std::string bases = "ACGT";
    const char reference = variant.wrongReference ? bases[(bases.find(base) + 1) % 4] : base;
    const char alternative = reference == 'T' ? 'G' : 'T';
    return LAMBDA + "\t" + std::to_string(variant.position) + "\t.\t" + reference + "\t" + alternative +
           "\t.\tPASS\tAF=" + variant.frequency + "\n";
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(CliVariantReferences, AReferenceNotTheGenomesWarnsMostFailTheRunAndABadFrequencyIsRefused) {
    const struct {
        const char* what;
        std::vector<Variant> variants; // in the window of SNP 20000, ±150
        int exitStatus;
        std::string said; // on standard error
    } cases[] = {
        {"one REF of four not the genome's",
         {{19900, false, "0.2"}, {19950, true, "0.2"}, {20060, false, "0.2"}, {20100, false, "0.2"}},
         0,
         "warning: 1 of the 4 known variants of known.vcf in the window gives a REF that is not the "
         "genome's: "
         "REF "},
        {"three of four not",
         {{19900, true, "0.2"}, {19950, true, "0.2"}, {20060, true, "0.2"}, {20100, false, "0.2"}},
         1,
         "quorlen-cli: 3 of the 4 known variants of known.vcf in the window give a REF that is not the "
         "genome's: "},
        {"an AF below 0",
         {{19900, false, "0.2"}, {19950, false, "-0.5"}},
         1,
         "quorlen-cli: known variants file known.vcf gives variant " + LAMBDA +
             ":19950 an AF of -0.5, which is no frequency (it must lie from 0 to 1) (CORE_VARIANTS VCF)\n"},
        {"an AF above 1", {{20060, false, "1.2"}}, 1, "variant " + LAMBDA + ":20060 an AF of 1.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkdir work;
        std::string vcf = "##fileformat=VCFv4.2\n##INFO=<ID=AF,Number=A,Type=Float,Description=\"AF\">\n"
                          "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n";
        const std::string contig = work.contig();
        for (const Variant& variant : c.variants)
            vcf += vcfLine(contig, variant);
        work.writeFile("known.vcf", vcf);
        const ProgramRun run = work.run("bin/quorlen-cli '-CORE_VARIANTS VCF' known.vcf");
        EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
        EXPECT_TRUE(contains(run.err, c.said)) << run.err;
        EXPECT_EQ(contains(run.out, "BEST-PAIRED TABLE"), c.exitStatus == 0);
        if (c.exitStatus == 1) {
            EXPECT_TRUE(contains(run.err, c.variants[0].wrongReference ? "looks like another assembly"
                                                                       : "no frequency"))
                << run.err;
        }
    }
}

} // namespace
