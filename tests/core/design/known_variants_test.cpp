// Known variants kept out of primers: which count, the stretches Primer3 is handed, the count under each
// primer, the chromosome's name in the file, the notes without a pair, and a file that cannot be read.
#include "core/design/known_variants.h"

#include <gtest/gtest.h>

#include "core/text/progress_hook.h"
#include "core/tools/run_failure.h"
#include "support/run_hooks.h"
#include "support/scratch.h"

namespace {

// Builds a variant on chromosome "20". The length is taken from the reference string, so the two
// cannot disagree, and an empty frequency stands for a record without AF. The id keeps its default
// unless a test sets it.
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
    // Only the positions are compared, but in order, so the result must also keep the order of the
    // input.
    std::vector<long long> kept;
    for (const KnownVariant& v : variantsToKeepOut(found, 130, 0.01))
        kept.push_back(v.position);
    // 110 shows that a frequency equal to the minimum counts. 130 is dropped at AF 0.4, well above
    // the minimum, because it lies at the SNP's position.
    EXPECT_EQ(kept, (std::vector<long long>{110, 120, 140}));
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
    // A stretch starts at the contig position minus the offset and is as long as the reference
    // allele, not the alternative. GAAAAA at 998 covers 998 to 1003, of which 1001 to 1003 lie in
    // the window: start 1, length 3. TAAAA at 1099 reaches 1103 and is cut at 1100: start 99,
    // length 2. GA at 990 ends at 991 and gives no stretch.
    const std::vector<ExcludedStretch> stretches = excludedStretchesOf(variants, 1000, 100);
    // An ASSERT, since the loop below indexes four stretches and must not run on fewer.
    ASSERT_EQ(stretches.size(), 4u);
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
    Primer_data left(41, 20, NucleoString("ACGTACGTACGTACGTACGT"));
    Primer_data right(80, 20, NucleoString("ACGTACGTACGTACGTACGT"));
    EXPECT_EQ(variantsCovered(left, false, variants, 1000), 2); // 1041, and the deletion from 1058 to 1061
    // A right primer's position is its rightmost base, so its bases run down from there; the flag
    // selects that direction. The deletion straddles the border between the two primers and counts
    // under both, while 1040 and 1081 lie one base outside and count under neither.
    EXPECT_EQ(variantsCovered(right, true, variants, 1000), 2); // the deletion's last base 1061, and 1080
    EXPECT_EQ(variantsCovered(left, false, {}, 1000), 0);
}

TEST(KnownVariants, TheContigNameMatchesItsChrTwinInTheFile) {
    // An exact name wins over the twin even when the twin is listed first, as in the third case.
    // The last two cases are the edges of the prefix rule: "chr" finds its twin by adding the
    // prefix, and an empty contig name does not match a bare "chr".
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
    KnownVariant named = variant(421808, "A", "ACCA", 0.08);
    // Only this variant has an id, so the expected note shows both forms: the id before the
    // position, and the position alone.
    named.id = "rs1";
    const std::vector<KnownVariant> kept = {named, variant(421900, "G", "T", {})};
    EXPECT_EQ(
        keptOutVariantNotes(kept, 0),
        (std::vector<std::string>{"  no primer may cover the 2 known variants of the window (CORE_VARIANTS "
                                  "VCF): rs1 20:421808 A>ACCA (AF 0.08), 20:421900 G>T (no AF)"}));
    // The second argument is the number of pairs found: with any pair there is nothing to explain,
    // and without kept-out variants there is nothing to name.
    EXPECT_TRUE(keptOutVariantNotes(kept, 3).empty());
    EXPECT_TRUE(keptOutVariantNotes({}, 0).empty());
}

// Contig positions 1001 to 1100, soft-masked from 1081 on.
const std::string WINDOW = std::string(80, 'A') + std::string(20, 'a');
// A contig position like those in the VCF, not a window position: with offset 1000 it is base 50
// of the window, an unmasked A.
const int SNP_POSITION = 1050;

std::vector<std::string> notices;
void keepNotice(std::string text) {
    notices.push_back(std::move(text));
}

TEST(KnownVariants, TheWindowsVariantsAreReadNamedAndAnUnreadableFileFailsTheRun) {
    ScratchDir dir("known-variants");
    // The file says chr20 while the run asks for "20", so reading it depends on the twin name.
    // Both REFs agree with the window's A, so no reference warning joins the expected notices. The
    // record at 1050 is the SNP itself and must be dropped.
    writeFile(dir.file("known.vcf"), "##fileformat=VCFv4.2\n"
                                     "##INFO=<ID=AF,Number=A,Type=Float,Description=\"x\">\n"
                                     "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n"
                                     "chr20\t1010\t.\tA\tG\t.\tPASS\tAF=0.2\n"
                                     "chr20\t1050\t.\tA\tG\t.\tPASS\tAF=0.2\n");
    KnownVariantFilter run;
    // Only the file is set; the minimum of 0.01 in the expected notice is the filter's default.
    run.file = dir.file("known.vcf");
    notices.clear();
    installRunHooks(noticesTo(keepNotice));
    const std::vector<KnownVariant> kept = knownVariantsOfWindow(run, SNP_POSITION, "20", 1000, WINDOW);
    // The hooks are reset before the first ASSERT, which would leave the test on failure and keep
    // this hook installed for later tests.
    installRunHooks(RunHooks());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].position, 1010);
    EXPECT_EQ(notices, (std::vector<std::string>{
                           "known variants of contig '20' are read as chromosome 'chr20' of " + run.file,
                           "1 known variant of " + run.file +
                               " in the window kept out of primers (AF at least 0.01 or none given)"}));

    notices.clear();
    installRunHooks(noticesTo(keepNotice));
    // A chromosome missing under both names is a warning and an empty result, not a failure of the
    // run.
    const std::vector<KnownVariant> none = knownVariantsOfWindow(run, SNP_POSITION, "X", 1000, WINDOW);
    installRunHooks(RunHooks());
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(notices, (std::vector<std::string>{"warning: known variants file " + run.file +
                                                 " names no chromosome 'X' nor 'chrX' (it holds chr20): no "
                                                 "known variant is kept out of primers"}));

    run.file = dir.file("absent.vcf");
    try {
        knownVariantsOfWindow(run, SNP_POSITION, "20", 1000, WINDOW);
        ADD_FAILURE() << "an absent file read as no variants";
    } catch (const RunFailure& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "known variants file " + run.file + " cannot be opened (CORE_VARIANTS VCF)");
    }
    // An empty file name means no variants file is in use: the result is empty and nothing is
    // thrown, unlike for a named file that is absent.
    run.file.clear();
    EXPECT_TRUE(knownVariantsOfWindow(run, SNP_POSITION, "20", 1000, WINDOW).empty());
}

TEST(KnownVariants, AReferenceThatIsNotTheGenomesIsNamedAndMostOfThemFailTheRun) {
    const std::string header = "##fileformat=VCFv4.2\n#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n";
    // INFO is "." and so gives no AF, which makes these records count whatever the minimum is.
    const auto line = [](int position, const std::string& reference) {
        return "20\t" + std::to_string(position) + "\t.\t" + reference + "\tG\t.\tPASS\t.\n";
    };
    // Matching: a deletion from before the window whose one base inside it is the genome's, a soft-masked
    // base, an N of the file's, a REF past the window's end.
    const std::string matching =
        line(995, "CCCCCCA") + line(1090, "a") + line(1020, "ANA") + line(1100, "AC");
    // The four matching records are part of the totals: one wrong makes 1 of 5, three make 3 of 7.
    // Being mostly wrong is not enough to stop the run, as 2 of 2 only warns while 5 of 6 fails.
    // The record at 1050 counts here although it is at the SNP's position. A message spells out
    // three mismatches at most and sums up the others, here as "2 more".
    const struct {
        const char* what;
        std::string body;
        const char* failure; // empty: the run goes on
        const char* warning; // empty: none
    } cases[] = {
        {"every REF the genome's", matching, "", ""},
        {"one of five not", matching + line(1030, "C"), "",
         "warning: 1 of the 5 known variants of FILE in the window gives a REF that is not the genome's: REF "
         "C but the genome has A at 20:1030 (is the VCF of another assembly?)"},
        {"three of seven not", matching + line(1030, "C") + line(1040, "AT") + line(1050, "c"), "",
         "warning: 3 of the 7 known variants of FILE in the window give a REF that is not the genome's: REF "
         "C "
         "but the genome has A at 20:1030, REF AT but the genome has AA at 20:1040, REF C but the genome has "
         "A at 20:1050 (is the VCF of another assembly?)"},
        {"two of two not", line(1030, "C") + line(1040, "G"), "", "warning: 2 of the 2 known variants"},
        {"five of six not",
         line(1030, "C") + line(1040, "G") + line(1050, "T") + line(1060, "C") + line(1070, "C") +
             line(1010, "A"),
         "5 of the 6 known variants of FILE in the window give a REF that is not the genome's: REF C but the "
         "genome has A at 20:1030, REF G but the genome has A at 20:1040, REF T but the genome has A at "
         "20:1050 and 2 more; the file looks like another assembly than the genome's (CORE_VARIANTS VCF)",
         ""},
    };
    ScratchDir dir("variant-references");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KnownVariantFilter run;
        run.file = dir.file("known.vcf");
        writeFile(run.file, header + c.body);
        // Puts the path, known only at run time, in place of the first FILE; a text without it
        // comes back unchanged.
        const auto named = [&run](std::string text) {
            const std::size_t at = text.find("FILE");
            return at == std::string::npos ? text : text.replace(at, 4, run.file);
        };
        notices.clear();
        installRunHooks(noticesTo(keepNotice));
        // Stays empty when nothing is thrown, so one comparison below serves both the runs that go
        // on and the one that stops.
        std::string failure;
        try {
            knownVariantsOfWindow(run, SNP_POSITION, "20", 1000, WINDOW);
        } catch (const RunFailure& stopped) {
            failure = stopped.what();
        }
        installRunHooks(RunHooks());
        EXPECT_EQ(failure, named(c.failure));
        std::vector<std::string> warnings;
        // Other notices, such as the count of variants kept out, may arrive too; only those
        // starting with "warning" are judged.
        for (const std::string& notice : notices)
            if (notice.rfind("warning", 0) == 0)
                warnings.push_back(notice);
        if (*c.warning) {
            ASSERT_EQ(warnings.size(), 1u);
            // Only the beginning is compared, which lets a case give just the first words of its
            // warning.
            EXPECT_EQ(warnings[0].substr(0, named(c.warning).size()), named(c.warning));
        } else {
            // The message after << is evaluated only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        }
    }
}

} // namespace
