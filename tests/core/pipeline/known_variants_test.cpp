// Known variants kept out of primers: which count, the stretches Primer3 is handed, the count under each
// primer, the chromosome's name in the file, the notes without a pair, and a file that cannot be read.
#include "core/pipeline/known_variants.h"

#include <gtest/gtest.h>

#include "core/pipeline/run_failure.h"
#include "core/text/progress_hook.h"
#include "support/scratch.h"

namespace {

// Checks how known variants are filtered by frequency, cut into stretches of the window, counted
// under primers and reported in notes and notices. The helper builds variants in memory, so only
// the last test needs a VCF file. It takes the reference length from the reference string, so that
// a deletion written GAA to G spans three bases. Variants carry contig positions, while stretches
// and primers use window positions, which are the contig position less the offset. The last test
// goes the whole way from run settings to the kept variants, catching the notices through a hook
// that it installs around the call.
KnownVariant variant(long long position, const std::string& reference, const std::string& alternative,
                     std::optional<double> frequency) {
    KnownVariant v;
    v.chromosome = "20";
    v.position = position;
    v.referenceLength = static_cast<long long>(reference.size());
    v.reference = reference;
    v.alternatives = alternative;
    v.alleleFrequency = frequency;
    return v;
}

TEST(KnownVariants, OnlyFrequentEnoughVariantsOtherThanTheSnpAreKeptOut) {
    const std::vector<KnownVariant> found = {
        variant(100, "A", "G", 0.005), // rarer than the minimum
        variant(110, "A", "G", 0.01),  // at the minimum
        variant(120, "A", "G", {}),    // no AF: counts
        variant(130, "C", "T", 0.4),   // the SNP itself
        variant(140, "GAA", "G", 0.3),
    };
    std::vector<long long> kept;
    for (const KnownVariant& v : variantsToKeepOut(found, 130, 0.01))
        kept.push_back(v.position);
    EXPECT_EQ(kept, (std::vector<long long>{110, 120, 140}));
    // With no minimum the rare variant at 100 counts too, which makes four of the five. The SNP at
    // 130 stays out of the list whatever its frequency.
    EXPECT_EQ(variantsToKeepOut(found, 130, 0.0).size(), 4u);
    EXPECT_EQ(variantsToKeepOut(found, 130, 1.0).size(), 1u); // only the one without AF
}

TEST(KnownVariants, AnIndelCoversTheReferenceBasesItTouchesCutToTheWindow) {
    // Window: contig positions 1001 to 1100 (offset 1000), window positions 1 to 100.
    const std::vector<KnownVariant> variants = {
        variant(1050, "A", "ACCA", 0.1),  // insertion: its anchor base
        variant(1060, "GAA", "G", 0.1),   // deletion: the anchor and the two deleted bases
        variant(998, "GAAAAA", "G", 0.1), // from before the window into it
        variant(1099, "TAAAA", "T", 0.1), // past the window's end
        variant(990, "GA", "G", 0.1),     // wholly before it
    };
    // The deletion at 998 covers 998 to 1003, of which the window holds 1001 to 1003: start 1,
    // length 3. The one at 1099 would reach 1103 and is cut at 1100: start 99, length 2. The one
    // at 990 ends at 991 and gives no stretch, so five variants make four stretches.
    const std::vector<ExcludedStretch> stretches = excludedStretchesOf(variants, 1000, 100);
    ASSERT_EQ(stretches.size(), 4u);
    // The stretches keep the order of the variants and are not sorted by start, so the one at 1
    // follows the one at 60.
    const std::pair<int, int> expected[] = {{50, 1}, {60, 3}, {1, 3}, {99, 2}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(stretches[i].start, expected[i].first) << i;
        EXPECT_EQ(stretches[i].length, expected[i].second) << i;
    }
}

TEST(KnownVariants, APrimerCountsTheVariantsItsBasesCover) {
    // Offset 1000: a left primer at window position 41 of 20 bases covers contig 1041 to 1060; a right primer
    // at window position 80 covers 1061 to 1080.
    const std::vector<KnownVariant> variants = {variant(1040, "A", "G", 0.1), variant(1041, "A", "G", 0.1),
                                                variant(1058, "GAAA", "G", 0.1), variant(1080, "A", "G", 0.1),
                                                variant(1081, "A", "G", 0.1)};
    // A primer's position is its 5' end: the left one runs up from 41 to 60, the right one down
    // from 80 to 61.
    Primer_data left(41, 20, NucleoString("ACGTACGTACGTACGTACGT"));
    Primer_data right(80, 20, NucleoString("ACGTACGTACGTACGTACGT"));
    EXPECT_EQ(variantsCovered(left, false, variants, 1000), 2); // 1041, and the deletion from 1058 to 1061
    EXPECT_EQ(variantsCovered(right, true, variants, 1000), 2); // the deletion's last base 1061, and 1080
    EXPECT_EQ(variantsCovered(left, false, {}, 1000), 0);
}

TEST(KnownVariants, TheContigNameMatchesItsChrTwinInTheFile) {
    // An exact name wins over its twin even when the twin is listed first. The prefix is added
    // even to a contig that is itself called "chr", but an empty contig name matches nothing, not
    // even "chr".
    const struct {
        const char* contig;
        std::vector<std::string> names;
        const char* found; // "" for none
    } cases[] = {
        {"20", {"19", "chr20"}, "chr20"}, {"chr20", {"20"}, "20"},       {"20", {"chr20", "20"}, "20"},
        {"X", {"chr20", "20"}, ""},       {"chr", {"chrchr"}, "chrchr"}, {"", {"chr"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vcfChromosomeFor(c.contig, c.names).value_or(""), c.found) << c.contig;
}

TEST(KnownVariants, WithoutAPairTheKeptOutVariantsAreNamed) {
    // Only this variant has an id, which the note puts before its position; the other begins with
    // its position and reads "no AF".
    KnownVariant named = variant(421808, "A", "ACCA", 0.08);
    named.id = "rs1";
    const std::vector<KnownVariant> kept = {named, variant(421900, "G", "T", {})};
    EXPECT_EQ(
        keptOutVariantNotes(kept, 0),
        (std::vector<std::string>{"  no primer may cover the 2 known variants of the window (CORE_VARIANTS "
                                  "VCF): rs1 20:421808 A>ACCA (AF 0.08), 20:421900 G>T (no AF)"}));
    // The note is for a run without pairs: a count of 3, or an empty list of variants, gives none.
    EXPECT_TRUE(keptOutVariantNotes(kept, 3).empty());
    EXPECT_TRUE(keptOutVariantNotes({}, 0).empty());
}

std::vector<std::string> notices;
void keepNotice(std::string text) {
    notices.push_back(std::move(text));
}

TEST(KnownVariants, TheWindowsVariantsAreReadNamedAndAnUnreadableFileFailsTheRun) {
    ScratchDir dir("known-variants");
    // The file says chr20 where the run asks for 20, so the variants are found through the twin
    // name. Of the two, 1050 is the SNP itself and drops out, which leaves 1010.
    writeFile(dir.file("known.vcf"), "##fileformat=VCFv4.2\n"
                                     "##INFO=<ID=AF,Number=A,Type=Float,Description=\"x\">\n"
                                     "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n"
                                     "chr20\t1010\t.\tA\tG\t.\tPASS\tAF=0.2\n"
                                     "chr20\t1050\t.\tA\tG\t.\tPASS\tAF=0.2\n");
    RunSettings run;
    run.snpPosition = 1050;
    run.variantsFile = dir.file("known.vcf");
    notices.clear();
    setNoticeHook(keepNotice);
    const std::vector<KnownVariant> kept = knownVariantsOfWindow(run, "20", 1000, 100);
    // The hook comes off before the first assertion, since a failing ASSERT returns at once and
    // would leave it installed for later tests.
    setNoticeHook(nullptr);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].position, 1010);
    EXPECT_EQ(notices,
              (std::vector<std::string>{
                  "known variants of contig '20' are read as chromosome 'chr20' of " + run.variantsFile,
                  "1 known variant of " + run.variantsFile +
                      " in the window kept out of primers (AF at least 0.01 or none given)"}));

    notices.clear();
    setNoticeHook(keepNotice);
    const std::vector<KnownVariant> none = knownVariantsOfWindow(run, "X", 1000, 100);
    setNoticeHook(nullptr);
    EXPECT_TRUE(none.empty());
    // The warning names both spellings that were tried and what the file does hold.
    EXPECT_EQ(notices, (std::vector<std::string>{"warning: known variants file " + run.variantsFile +
                                                 " names no chromosome 'X' nor 'chrX' (it holds chr20): no "
                                                 "known variant is kept out of primers"}));

    run.variantsFile = dir.file("absent.vcf");
    try {
        knownVariantsOfWindow(run, "20", 1000, 100);
        // Reached only if the call did not throw; an absent file must not pass for one without
        // variants.
        ADD_FAILURE() << "an absent file read as no variants";
    } catch (const RunFailure& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "known variants file " + run.variantsFile + " cannot be opened (CORE_VARIANTS VCF)");
    }
    // With no file set there is nothing to open: the result is empty and no failure is thrown.
    run.variantsFile.clear();
    EXPECT_TRUE(knownVariantsOfWindow(run, "20", 1000, 100).empty());
}

} // namespace
