// The genotyping assays of a design run in process with the real tools, on phage lambda and on a stretch of
// chromosome 20: KASP in both orientations and with its deliberate mismatch, TaqMan's probes over the SNP,
// CAPS with an enzyme and with none, the alleles checked against the contig, and products off target.
#include "core/design/assay_design.h"

#include <gtest/gtest.h>

#include <limits.h>
#include <unistd.h>

#include "core/config/setting_keys.h"
#include "core/config/setting_loader.h"
#include "core/design/assay_products.h"
#include "core/design/assay_request.h"
#include "core/design/pipeline_driver.h"
#include "core/sequence/allele_oligos.h"
#include "support/scratch.h"
#include "support/workdir.h"

namespace {

// Runs whole designs inside the test process, each from settings written to a scratch work
// directory. A test puts any extra settings in first, then calls design(), which writes the assay
// type, SNP and alleles, moves into the directory, loads the configuration and returns the run's
// outcome with its ranked assays. Settings stay in the directory between calls, so a second design
// in one test builds on the first. The working directory belongs to the whole process, so it is
// saved before a test and put back after it. The tests then check oligo places, bases and products
// against the contig itself.
class AssayRun : public ::testing::Test {
protected:
    // getcwd gives an absolute path, so TearDown can return from wherever design() has moved the
    // process. A failed assertion here skips the test body.
    void SetUp() override {
        char here[PATH_MAX];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        previousDir = here;
    }
    // Runs before the fixture's members are destroyed, so the process has left the scratch
    // directory by the time its TempWorkdir goes.
    void TearDown() override { ASSERT_EQ(chdir(previousDir.c_str()), 0); }

    // Designs the assay type at the SNP with the alleles ("" leaves them unset).
    DesignedRun design(const std::string& type, int snp, const std::string& alleles) {
        // These three keys are written on every call, so a second design in the same test never
        // inherits the type, SNP or alleles of the first. Other keys keep what the test gave them.
        work.setSetting(settingKey::ASSAY_TYPE, type);
        work.setSetting(settingKey::SNP_LOC, std::to_string(snp));
        work.setSetting(settingKey::SNP_ALLELES, alleles);
        // Must come before the load: "quorlen.conf" is a relative name, and so are the paths the
        // tests set, such as db/contig.fa. EXPECT stands here because gtest's ASSERT macros return
        // without a value and cannot be used in a function that returns a DesignedRun.
        EXPECT_EQ(chdir(work.path().c_str()), 0);
        cio.loadFile("quorlen.conf", false);
        RunSettings settings;
        std::string error;
        EXPECT_TRUE(readRunSettings(cio, settings, error)) << error;
        return runDesign(settings, RunHooks());
    }

    // The SNP's base in the contig and its transition, "G/A".
    std::string transition(int snp) const {
        // SNP positions count from 1 and the string from 0: SNP 20000 is contig[19999].
        const char base = work.contig()[snp - 1];
        // The braces build the string from three characters, so the tests can read the first
        // allele at index 0 and the second at index 2, with the slash between them.
        return std::string{base, '/', transitionOf(base)};
    }

    // One directory serves all design() calls of a test; gtest builds a new fixture, and with it a
    // new directory, for each test.
    TempWorkdir work;
    std::string previousDir;
};

// Each combination makes its designed product, and the second allele's primer, on the genome with its
// allele at the SNP, binds there as exactly as the first.
void expectEachCombinationMakesItsDesignedProduct(const GenotypingAssay& assay, long maxProductSize) {
    // An assay is judged combination by combination, because each allele has its own primer and so
    // its own product.
    for (const AssayCombination& combination : combinationsOf(assay)) {
        int designed = 0;
        // Products beyond the designed one are not counted here; the tests look at those through
        // specific and offTargetProducts.
        for (const PairProduct& product : combinationProducts(combination, maxProductSize))
            designed += product.designed ? 1 : 0;
        // None would mean that the prediction misses the product the assay is for, two that it is
        // reported twice. The roles in the message tell which allele's combination failed.
        EXPECT_EQ(designed, 1) << oligoRoleName(combination.left->role) << " + "
                               << oligoRoleName(combination.right->role);
    }
}

TEST_F(AssayRun, KaspTriesBothOrientationsWithTheAllelePrimersThreePrimeEndOnTheSnp) {
    const int snp = 33000;
    const std::string alleles = transition(snp);
    DesignedRun run = design("KASP", snp, alleles);
    ASSERT_TRUE(run.outcome.ok()) << run.outcome.failure;
    // The assays are optional in a run's set, so this has to hold before they are dereferenced
    // below.
    ASSERT_TRUE(run.set.assays);
    const AssayDesign& made = *run.set.assays;
    EXPECT_EQ(made.alleles.text(), alleles);
    ASSERT_FALSE(made.ranked.empty());
    // Collected over the whole ranked list, since a single assay has its allele primers on one
    // strand only.
    bool asLeft = false, asRight = false;
    for (const GenotypingAssay& assay : made.ranked) {
        const AssayOligo& first = *assay.oligo(OligoRole::allele1);
        const AssayOligo& second = *assay.oligo(OligoRole::allele2);
        const AssayOligo& common = *assay.oligo(OligoRole::common);
        (first.plusStrand ? asLeft : asRight) = true;
        // Places are contig positions with start below end on both strands. A plus-strand primer
        // has its 3' end at end, a minus-strand one reads the other way and has it at start.
        EXPECT_EQ(first.plusStrand ? first.end : first.start, snp);
        const std::string one = first.primer.seq.toString(), two = second.primer.seq.toString();
        // A minus-strand primer carries the complement of the allele: for G/A the two primers end
        // in C and T there, and in G and A on the plus strand.
        EXPECT_EQ(one.back(), first.plusStrand ? alleles[0] : complementBase(alleles[0]));
        EXPECT_EQ(two.back(), first.plusStrand ? alleles[2] : complementBase(alleles[2]));
        // Apart from the last base the two allele primers must be the same, so that only the SNP
        // decides which one extends.
        EXPECT_EQ(one.substr(0, one.size() - 1), two.substr(0, two.size() - 1));
        EXPECT_EQ(first.tail, KASP_FAM_TAIL);
        EXPECT_EQ(second.tail, KASP_HEX_TAIL);
        EXPECT_TRUE(common.tail.empty());
        // The common primer has to face the allele primers from the other strand, or no product
        // forms between them.
        EXPECT_NE(common.plusStrand, first.plusStrand);
        EXPECT_GT(second.primer.tm, 0.0) << "the second allele's form has Primer3's Tm";
        EXPECT_LE(assay.productSize, 120);
        EXPECT_TRUE(assay.specific) << one;
        expectEachCombinationMakesItsDesignedProduct(assay, DEFAULT_MAX_PRODUCT_SIZE);
    }
    // Both flags are needed: a design that tried one orientation only would pass every check
    // inside the loop.
    EXPECT_TRUE(asLeft);
    EXPECT_TRUE(asRight);
}

TEST_F(AssayRun, KaspsDeliberateMismatchSitsOnBothAllelePrimersAndTheirProductsAreStillTheDesignedOnes) {
    const int snp = 20000;
    // Set before design(), which does not touch this key and loads the configuration with it.
    work.setSetting(settingKey::ASSAY_KASP_MISMATCH, "YES");
    DesignedRun run = design("KASP", snp, transition(snp));
    ASSERT_TRUE(run.outcome.ok()) << run.outcome.failure;
    ASSERT_FALSE(run.set.assays->ranked.empty());
    const std::string contig = work.contig();
    for (const GenotypingAssay& assay : run.set.assays->ranked) {
        const AssayOligo& first = *assay.oligo(OligoRole::allele1);
        const AssayOligo& second = *assay.oligo(OligoRole::allele2);
        const std::string one = first.primer.seq.toString();
        // The index of the third base from the 3' end: 17 in a primer of 20 bases, whose SNP base
        // is at 19.
        const std::size_t third = one.size() - 3;
        // The genome's base at the third base from the 3' end, as the primer reads it.
        const long place = first.plusStrand ? first.end - 2 : first.start + 2;
        // With the SNP at 20000 the place is 19998 for a plus-strand primer and 20002 for a
        // minus-strand one, where the primer reads the complement of the contig's base.
        const char genome = first.plusStrand ? contig[place - 1] : complementBase(contig[place - 1]);
        EXPECT_NE(one[third], genome) << one;
        // Both primers carry the same mismatched base, so they still differ at the SNP alone.
        EXPECT_EQ(second.primer.seq.toString()[third], one[third]);
        EXPECT_EQ(first.deliberateMismatches, 1);
        // The mismatch must not make the assay's own product count as off target or go missing;
        // the combination check below asks for exactly one designed product in spite of it.
        EXPECT_TRUE(assay.specific) << one;
        expectEachCombinationMakesItsDesignedProduct(assay, DEFAULT_MAX_PRODUCT_SIZE);
    }
}

TEST_F(AssayRun, TaqmansProbesCoverTheSnpAwayFromTheirEndsAndDifferOnlyThere) {
    const int snp = 20000;
    const std::string alleles = transition(snp);
    DesignedRun run = design("TAQMAN", snp, alleles);
    ASSERT_TRUE(run.outcome.ok()) << run.outcome.failure;
    ASSERT_FALSE(run.set.assays->ranked.empty());
    for (const GenotypingAssay& assay : run.set.assays->ranked) {
        const AssayOligo& first = *assay.oligo(OligoRole::probe1);
        const AssayOligo& second = *assay.oligo(OligoRole::probe2);
        // The index into the probe below is counted from start, and the alleles are compared
        // uncomplemented. Both hold only for a probe on the plus strand, so the test stops here
        // otherwise.
        ASSERT_TRUE(first.plusStrand);
        // At least three probe bases lie on each side of the SNP, as a mismatch near an end
        // disturbs binding less.
        EXPECT_GE(snp - first.start, 3);
        EXPECT_GE(first.end - snp, 3);
        const std::string one = first.primer.seq.toString(), two = second.primer.seq.toString();
        // A probe that starts at 19990 has SNP 20000 at index 10.
        const std::size_t at = static_cast<std::size_t>(snp - first.start);
        EXPECT_EQ(one[at], alleles[0]);
        EXPECT_EQ(two[at], alleles[2]);
        // Cuts the SNP's base out of both probes and compares what is left, which also shows that
        // they have the same length and place.
        EXPECT_EQ(one.substr(0, at) + one.substr(at + 1), two.substr(0, at) + two.substr(at + 1));
        // A G at the 5' end, next to the reporter dye, would quench its fluorescence.
        EXPECT_NE(one.front(), 'G');
        EXPECT_NE(first.modifications.find("FAM"), std::string::npos);
        EXPECT_NE(second.modifications.find("VIC"), std::string::npos);
        EXPECT_GE(assay.productSize, 60);
        EXPECT_LE(assay.productSize, 150);
        // Strict comparisons on both sides: the probes lie between the primers and share no base
        // with either.
        EXPECT_LT(assay.oligo(OligoRole::left)->end, first.start);
        EXPECT_GT(assay.oligo(OligoRole::right)->start, first.end);
        EXPECT_TRUE(assay.specific);
    }
}

TEST_F(AssayRun, CapsFindsAnEnzymeThatCutsOneAlleleOnlyOrSaysThatNoneOfItsTableDoes) {
    const int snp = 20000;
    DesignedRun run = design("CAPS", snp, transition(snp));
    ASSERT_TRUE(run.outcome.ok()) << run.outcome.failure;
    ASSERT_FALSE(run.set.assays->ranked.empty());
    for (const GenotypingAssay& assay : run.set.assays->ranked) {
        ASSERT_TRUE(assay.enzyme);
        // One list of fragment sizes for each allele. A cut only divides the product, so either
        // list must add up to its whole length: 200 and 300 for a product of 500, for example.
        for (const std::vector<long>& fragments : assay.enzyme->fragments) {
            long sum = 0;
            for (long size : fragments)
                sum += size;
            EXPECT_EQ(sum, assay.productSize) << assay.enzyme->name;
        }
        // Equal lists would give both alleles the same bands, and the digest could not tell them
        // apart.
        EXPECT_NE(assay.enzyme->fragments[0], assay.enzyme->fragments[1]);
        // Compares the outer ends of the primers, so it shows that the product contains the SNP,
        // not that the SNP lies clear of the primers.
        EXPECT_LE(assay.oligo(OligoRole::left)->start, snp);
        EXPECT_GE(assay.oligo(OligoRole::right)->end, snp);
    }
    // NotI's eight bases lie nowhere in lambda's products.
    work.writeFile("one-enzyme.tsv", "name\tsite\tcut\tbottom_cut\nNotI\tGCGGCCGC\t2\t6\n");
    work.setSetting(settingKey::ASSAY_CAPS_ENZYMES, "one-enzyme.tsv");
    run = design("CAPS", snp, transition(snp));
    ASSERT_TRUE(run.outcome.ok()) << run.outcome.failure;
    // A table without a fitting enzyme is a successful run with no assays and one note that gives
    // the reason. A table that cannot be found, as below, is a failure of the run.
    EXPECT_TRUE(run.set.assays->ranked.empty());
    ASSERT_EQ(run.set.assays->notes.size(), 1u);
    EXPECT_NE(run.set.assays->notes[0].find("no enzyme of one-enzyme.tsv (1 enzymes) tells"),
              std::string::npos)
        << run.set.assays->notes[0];
    work.setSetting(settingKey::ASSAY_CAPS_ENZYMES, "no-such-table.tsv");
    run = design("CAPS", snp, transition(snp));
    EXPECT_NE(run.outcome.failure.find("no-such-table.tsv"), std::string::npos) << run.outcome.failure;
}

TEST_F(AssayRun, TheAllelesMustBeKnownAndStartWithTheContigsBaseOrComeFromAnAmbiguityCode) {
    const int snp = 20000;
    const char base = work.contig()[snp - 1];
    // No alleles are set and the contig has a plain base here, so there is nothing to derive the
    // second allele from.
    DesignedRun run = design("KASP", snp, "");
    EXPECT_NE(run.outcome.failure.find("a KASP assay needs the SNP's two alleles: set CORE_SNP ALLELES"),
              std::string::npos)
        << run.outcome.failure;
    // Holds the contig's base, but as the second allele: for a G in the contig this is "C/G". The
    // base must come first, so the right pair of letters in the wrong order is refused too.
    const std::string wrong = std::string{complementBase(base), '/', base};
    run = design("TAQMAN", snp, wrong);
    EXPECT_NE(run.outcome.failure.find(std::string("the contig's base at the SNP is ") + base),
              std::string::npos)
        << run.outcome.failure;
    EXPECT_NE(run.outcome.failure.find("'" + wrong + "'"), std::string::npos) << run.outcome.failure;
    // The contig says R (A or G) at the SNP: its alleles, the first one's base fed to Primer3.
    std::string contig = work.contig();
    // Changes one letter and no length, so the SNP keeps its position.
    contig[snp - 1] = 'R';
    work.writeFile("db/contig.fa", ">lambda with an ambiguity code\n" + contig + "\n");
    work.setSetting(settingKey::SNP_CONTIG_PATH, "db/contig.fa");
    run = design("KASP", snp, "");
    ASSERT_TRUE(run.outcome.ok()) << run.outcome.failure;
    // The alleles are unset again, but R now supplies both of them, A first.
    EXPECT_EQ(run.set.assays->alleles.text(), "A/G");
    EXPECT_FALSE(run.set.assays->ranked.empty());
    run = design("PAIR", snp, "");
    ASSERT_TRUE(run.outcome.ok()) << run.outcome.failure;
    // A plain primer pair needs no alleles, so the unset ones are no error and the set carries no
    // assays at all.
    EXPECT_FALSE(run.set.assays);
}

TEST_F(AssayRun, AGenomeThatHoldsTheStretchTwiceMakesEveryCombinationAnOffTargetProduct) {
    const std::string contig = work.contig();
    // Two records with the same bases: whatever binds in one binds just as exactly in the other.
    work.writeFile("db/twice.fa", ">one\n" + contig + "\n>two\n" + contig + "\n");
    work.setSetting(settingKey::BLAST_CONTIG_FILENAME, "twice.fa");
    // The contig is still the single lambda sequence, so the design has one place of its own while
    // products are looked for in both copies.
    work.setSetting(settingKey::SNP_CONTIG_PATH, "db/lambda.fa");
    // Keeps the run to one step. No wider window could bring a specific pair out of this genome.
    work.setSetting(settingKey::DESIGN_WIDEN, "NO");
    for (const char* type : {"KASP", "TAQMAN"}) {
        DesignedRun run = design(type, 20000, transition(20000));
        ASSERT_TRUE(run.outcome.ok()) << run.outcome.failure;
        // Assays with off-target products are still listed, marked as not specific, rather than
        // dropped.
        ASSERT_FALSE(run.set.assays->ranked.empty()) << type;
        for (const GenotypingAssay& assay : run.set.assays->ranked) {
            EXPECT_FALSE(assay.specific) << type;
            // KASP: each allele's combination in the other copy; TaqMan: the pair's and its probes there.
            EXPECT_GE(assay.offTargetProducts, 2) << type;
        }
    }
}

// A stretch of chromosome 20 around SNP 40235218 (its base 2001), as contig and database.
TEST_F(AssayRun, OnAStretchOfChromosome20EachTypeDesignsOrSaysWhyNot) {
    // An absolute path, joined from string literals when compiling, since the command may run in
    // another directory than the test.
    const std::string fixture = QUORLEN_SOURCE_DIR "/tests/fixtures/chr20-40235218.fa";
    ASSERT_EQ(work.run("cp '" + fixture + "' db/slice.fa").exitStatus, 0);
    work.setSetting(settingKey::BLAST_CONTIG_FILENAME, "slice.fa");
    const std::string slice = fastaBases(work.file("db/slice.fa"));
    for (const char* type : {"KASP", "TAQMAN"}) {
        // The first allele has to be the contig's base, so this run succeeds only while base 2001
        // of the stretch is G.
        DesignedRun run = design(type, 2001, "G/A");
        ASSERT_TRUE(run.outcome.ok()) << run.outcome.failure;
        ASSERT_FALSE(run.set.assays->ranked.empty()) << type;
        EXPECT_TRUE(run.set.assays->ranked.front().specific) << type;
    }
    // Position 1500 of the stretch, at index 1499. This SNP is one that an enzyme can tell, the
    // next one at 2001 is not, so both CAPS outcomes are seen on the same contig.
    const char base = slice[1500 - 1];
    DesignedRun run = design("CAPS", 1500, std::string{base, '/', transitionOf(base)});
    ASSERT_TRUE(run.outcome.ok()) << run.outcome.failure;
    ASSERT_FALSE(run.set.assays->ranked.empty());
    EXPECT_TRUE(run.set.assays->ranked.front().enzyme);
    run = design("CAPS", 2001, "G/A");
    ASSERT_TRUE(run.outcome.ok()) << run.outcome.failure;
    EXPECT_TRUE(run.set.assays->ranked.empty());
    // front() needs a note to be there: an empty ranked list has to come with its reason.
    EXPECT_NE(run.set.assays->notes.front().find("tells G/A apart"), std::string::npos);
}

} // namespace
