// A run's settings are read once: every value in its place, every bad value named at once.
#include "core/design/run_settings.h"

#include <gtest/gtest.h>

#include "core/config/setting_keys.h"

namespace {

using Store = std::map<std::string, std::string>;

// readRunSettings takes this store as it stands. Every test changes a fresh copy, so a refusal
// comes from the key that test has set.
Store minimalStore() {
    using namespace settingKey;
    return {{SNP_LOC, "2500"},
            {GARANTEE_SIZE, "40"},
            {PRIMER3_SIZEFED, "150"},
            {BLAST_DATABASE_PATH, "db"},
            {PRIMER3_TEMP_PATH, "temp/primer3"},
            {BLAST_TEMP_PATH, "temp/blast"},
            {BLAST_CONTIG_FILENAME, "lambda.fa"},
            {SNP_CONTIG_PATH, "contig.fa"}};
}

// Several values are chosen to differ from the defaults checked in the next test, such as 2
// mismatches against 3, a site limit of 500 against 10000 and a frequency of 0.05 against 0.01. A
// key that was never read would then show up as its default.
TEST(RunSettings, EveryValueIsReadIntoItsPlace) {
    using namespace settingKey;
    Store store = minimalStore();
    store[SNP_CONTIG_PATH] = "[rfb]";
    store[PCR_RANK_BY_PRODUCTS] = "YES";
    store[PCR_MAX_PRODUCT_SIZE] = "1500";
    store[PCR_THREE_PRIME_BASES] = "3";
    store[PCR_SEARCH_ENGINE] = "INDEX";
    store[PCR_SEARCH_MISMATCHES] = "2";
    store[PCR_SEARCH_SITE_LIMIT] = "500";
    store[PCR_SEARCH_BUILD_JOBS] = "3";
    store[PLUGIN_SCORER_CMD] = "bin/quorlen-scorer";
    store[PLUGIN_SCORER_METHOD] = "HITS:0:1";
    store[PLUGIN_TEMP_OUT] = "plugin/temp/answer.out";
    store[PLUGIN_TIMEOUT] = "7";
    store[CONSOLE_SORT_KEY] = "THREEPRIME";
    store[SHOW_FED_SEQUENCE] = "YES";
    store[SHOW_BLAST_ADAPTOR_RESULT] = "yes"; // only the exact YES is on
    store[VARIANTS_VCF] = "known.vcf.gz";
    store[VARIANTS_MIN_AF] = "0.05";
    store[EXPORT_JSON] = "run.json";
    RunSettings run;
    std::string error;
    // Stopping here matters: after a refusal the fields hold none of these values, and every line
    // below would fail for the same reason.
    ASSERT_TRUE(readRunSettings(store, run, error)) << error;
    EXPECT_EQ(run.target.snpPosition, 2500);
    EXPECT_EQ(run.target.margin, 40);
    EXPECT_EQ(run.target.halfWindow, 150);
    // The path is joined from two settings, the database folder "db" and the file name
    // "lambda.fa".
    EXPECT_EQ(run.database, "db/lambda.fa");
    EXPECT_EQ(run.target.contigFile, "db/lambda.fa") << "[rfb] takes the contig from the database";
    EXPECT_TRUE(run.ranking.on);
    EXPECT_EQ(run.ranking.maxProductSize, 1500);
    EXPECT_EQ(run.sites.bindingRules.threePrimeBases, 3);
    // The expected value is taken from a default BindingRules and not written out, so the test
    // follows if that default changes.
    EXPECT_EQ(run.sites.bindingRules.mismatchesThatUnbind, BindingRules().mismatchesThatUnbind)
        << "missing: default";
    EXPECT_EQ(run.sites.engine, SiteEngine::index);
    EXPECT_EQ(run.sites.mismatches, 2);
    EXPECT_EQ(run.sites.siteLimit, 500);
    EXPECT_EQ(run.sites.buildJobs, 3);
    // One key fills two fields, so a change to how it is read must keep both in step.
    EXPECT_EQ(run.repeats.buildJobs, 3) << "the repeat search builds the same index";
    EXPECT_EQ(run.scorer.command, "bin/quorlen-scorer");
    EXPECT_EQ(run.scorer.method, "HITS:0:1");
    EXPECT_EQ(run.scorer.answerFile, "plugin/temp/answer.out");
    EXPECT_EQ(run.scorer.timeoutSeconds, 7);
    EXPECT_EQ(run.keys.sortKey, "THREEPRIME");
    EXPECT_TRUE(run.showFedSequence);
    EXPECT_FALSE(run.blast.echo);
    EXPECT_EQ(run.variants.file, "known.vcf.gz");
    EXPECT_DOUBLE_EQ(run.variants.minAlleleFrequency, 0.05);
    EXPECT_EQ(run.exports.json, "run.json");
    // The ranking and the JSON export are both on here, so this cannot tell which of them caused
    // it; the next test takes the exports one at a time.
    EXPECT_TRUE(run.predictsProducts());
}

// One RunSettings is read into again and again while the store changes, so each successful read
// must also replace what the earlier one left.
TEST(RunSettings, ProductsArePredictedForTheRankingOrTheExportOnly) {
    Store store = minimalStore();
    RunSettings run;
    std::string error;
    ASSERT_TRUE(readRunSettings(store, run, error)) << error;
    EXPECT_FALSE(run.predictsProducts());
    // A plain contig path is used as written and is not joined to the database folder.
    EXPECT_EQ(run.target.contigFile, "contig.fa");
    // Missing: as before the index was there.
    EXPECT_EQ(run.sites.engine, SiteEngine::blast);
    EXPECT_EQ(run.sites.mismatches, 3);
    EXPECT_EQ(run.sites.siteLimit, 10000);
    EXPECT_EQ(run.variants.file, "");
    EXPECT_DOUBLE_EQ(run.variants.minAlleleFrequency, 0.01);
    store[settingKey::EXPORT_JSON] = "run.json";
    ASSERT_TRUE(readRunSettings(store, run, error)) << error;
    EXPECT_TRUE(run.predictsProducts()) << "the JSON export holds each pair's products";
    // With the JSON export still set, the TSV export would prove nothing: products would be
    // predicted either way.
    store.erase(settingKey::EXPORT_JSON);
    store[settingKey::PCR_EXPORT_TSV] = "pairs.tsv";
    ASSERT_TRUE(readRunSettings(store, run, error)) << error;
    EXPECT_TRUE(run.predictsProducts());
}

TEST(RunSettings, ThePlugInsTimeLimitIsNoneWhenMissingOrZero) {
    // Missing: a settings file from before the limit.
    for (const auto& [value, seconds] :
         std::vector<std::pair<const char*, int>>{{nullptr, 0}, {"0", 0}, {"120", 120}}) {
        Store store = minimalStore();
        // The null pointer stands for a missing key. It must be skipped, as a std::string cannot
        // be assigned from null.
        if (value)
            store[settingKey::PLUGIN_TIMEOUT] = value;
        RunSettings run;
        std::string error;
        ASSERT_TRUE(readRunSettings(store, run, error)) << error;
        // Missing and "0" both end as 0 seconds, so code that uses the limit has to take 0 as no
        // limit and not as an instant timeout.
        EXPECT_EQ(run.scorer.timeoutSeconds, seconds) << (value ? value : "missing");
    }
}

// An unknown word such as "maybe" is not refused here but counts as off. The search engine setting
// differs: there an unknown word stops the run's settings from being read.
TEST(RunSettings, CombinationsAreCheckedOnlyWhenTheSettingSaysYes) {
    const struct {
        const char* value; // nullptr: missing, as in a settings file from before the check
        bool checked;
    } cases[] = {{nullptr, false}, {"YES", true}, {"NO", false}, {"maybe", false}};
    for (const auto& c : cases) {
        Store store = minimalStore();
        if (c.value)
            store[settingKey::PCR_CHECK_COMBINATIONS] = c.value;
        RunSettings run;
        std::string error;
        ASSERT_TRUE(readRunSettings(store, run, error)) << error;
        EXPECT_EQ(run.primer3.checkCombinations, c.checked) << (c.value ? c.value : "missing");
    }
}

// Each case breaks one key in a store that is otherwise accepted.
TEST(RunSettings, BadValuesAreRefusedWithTheirKeys) {
    using namespace settingKey;
    struct Case {
        const char* key;
        const char* value;
        const char* message;
    };
    // The limits differ by key: a position starts at 1, while a half-width, a job count or a time
    // limit may be 0. 1073741824 fits a 32-bit int, but twice that is 2147483648, one past the
    // largest, so a half-size is refused well before it stops fitting. "nan" needs care as well:
    // it is neither below 0 nor above 1, so a test for those two alone would let it through.
    const Case cases[] = {
        {SNP_LOC, "", "SNP position '' (CORE_SNP_LOC) is not set"},
        {SNP_LOC, "25x", "SNP position '25x' (CORE_SNP_LOC) is not a whole number: write digits only"},
        {SNP_LOC, "0", "SNP position '0' (CORE_SNP_LOC) must be a whole number of at least 1"},
        {PRIMER3_SIZEFED, "99999999999",
         "window half-size '99999999999' (CORE_PRIMER3_SIZEFED) is too large"},
        {PRIMER3_SIZEFED, "1073741824", "window half-size '1073741824' (CORE_PRIMER3_SIZEFED) is too large"},
        {GARANTEE_SIZE, "-1", "half-width '-1' (CORE_GARANTEE SIZE) must be a whole number of at least 0"},
        {PCR_MISMATCHES, "4x", "product setting '4x' (CORE_PCR_MISMATCHES) is not a whole number"},
        {PCR_MAX_PRODUCT_SIZE, "0", "product setting '0' (CORE_PCR_MAX PRODUCT SIZE) must be a whole number"},
        {PCR_SEARCH_ENGINE, "index",
         "binding-site search 'index' (CORE_PCR_SEARCH ENGINE) must be INDEX or BLAST"},
        {PCR_SEARCH_MISMATCHES, "7", "search setting '7' (CORE_PCR_SEARCH MISMATCHES) must be at most 6"},
        {PCR_SEARCH_MISMATCHES, "-1",
         "search setting '-1' (CORE_PCR_SEARCH MISMATCHES) must be a whole number"},
        {PCR_SEARCH_SITE_LIMIT, "0",
         "search setting '0' (CORE_PCR_SEARCH SITE LIMIT) must be a whole number"},
        {PCR_SEARCH_SITE_LIMIT, "10,000",
         "search setting '10,000' (CORE_PCR_SEARCH SITE LIMIT) is not a whole"},
        {PCR_SEARCH_BUILD_JOBS, "-1",
         "search setting '-1' (CORE_PCR_SEARCH BUILD JOBS) must be a whole number of at least 0"},
        {PCR_SEARCH_BUILD_JOBS, "all", "search setting 'all' (CORE_PCR_SEARCH BUILD JOBS) is not a whole"},
        {PCR_SEARCH_BUILD_JOBS, "2.5", "search setting '2.5' (CORE_PCR_SEARCH BUILD JOBS) is not a whole"},
        {PLUGIN_TIMEOUT, "2m", "plug-in time limit '2m' (CORE_PLUGIN_TIMEOUT) is not a whole number"},
        {VARIANTS_MIN_AF, "1.5",
         "allele frequency '1.5' (CORE_VARIANTS MIN AF) must be a number from 0 to 1"},
        {VARIANTS_MIN_AF, "1%", "allele frequency '1%' (CORE_VARIANTS MIN AF) must be a number from 0 to 1"},
        {VARIANTS_MIN_AF, "nan",
         "allele frequency 'nan' (CORE_VARIANTS MIN AF) must be a number from 0 to 1"},
        {PLUGIN_TIMEOUT, "-5",
         "plug-in time limit '-5' (CORE_PLUGIN_TIMEOUT) must be a whole number of at least 0"},
    };
    for (const Case& c : cases) {
        Store store = minimalStore();
        // This replaces a value the minimal store has, such as the SNP position, or adds one it
        // lacks, such as the mismatches.
        store[c.key] = c.value;
        RunSettings run;
        // A mark that no case would set: had the reader filled the fields as it went, the store's
        // 2500 would replace the 7 whenever another key was the bad one.
        run.target.snpPosition = 7;
        std::string error;
        EXPECT_FALSE(readRunSettings(store, run, error)) << c.key << "=" << c.value;
        // Only the start is compared, so a case may stop partway through a message and leave its
        // advice out.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_EQ(run.target.snpPosition, 7) << "refused settings leave the value as it was";
    }
}

// Reading must go on past the first bad value, so that a user can correct everything in one go.
TEST(RunSettings, EveryBadValueIsNamedAtOnce) {
    Store store = minimalStore();
    store[settingKey::SNP_LOC] = "x";
    store[settingKey::PCR_THREE_PRIME_BASES] = "-2";
    RunSettings run;
    std::string error;
    ASSERT_FALSE(readRunSettings(store, run, error));
    // The full text fixes the order, SNP position before product setting, and the "; " between two
    // problems.
    EXPECT_EQ(error,
              "SNP position 'x' (CORE_SNP_LOC) is not a whole number: write digits only; product setting "
              "'-2' (CORE_PCR_3END BASES) must be a whole number of at least 1");
}

} // namespace

namespace {

// The first read covers the defaults and the second the same fields once set. The refused stores
// at the end go into the same object.
TEST(RunSettings, AnAssaysSettingsAreReadAndABadOneIsNamedWithItsKey) {
    using namespace settingKey;
    Store store = minimalStore();
    RunSettings run;
    std::string error;
    ASSERT_TRUE(readRunSettings(store, run, error)) << error;
    EXPECT_EQ(run.assay.type, AssayType::pair) << "missing: pairs alone";
    // The tail has its default even though the type is a plain pair, so a filled tail does not
    // mean that a KASP assay was asked for.
    EXPECT_EQ(run.assay.tail1, KASP_FAM_TAIL);
    EXPECT_EQ(run.assay.enzymeTable, "restriction-enzymes.tsv") << "missing: the working folder's";
    store[ASSAY_TYPE] = "KASP";
    store[SNP_ALLELES] = "c/t";
    store[ASSAY_KASP_MISMATCH] = "YES";
    // The comma parts the two tails: the first goes to tail1, the second to tail2.
    store[ASSAY_KASP_TAILS] = "ACGT,TTTT";
    store[SNP_NAME] = "rs42";
    ASSERT_TRUE(readRunSettings(store, run, error)) << error;
    EXPECT_EQ(run.assay.type, AssayType::kasp);
    // The alleles are kept as typed; lower case is accepted and not changed to capitals, so code
    // that compares them must allow for both.
    EXPECT_EQ(run.assay.alleles, "c/t");
    EXPECT_TRUE(run.assay.kaspMismatch);
    EXPECT_EQ(run.assay.tail1, "ACGT");
    EXPECT_EQ(run.assay.tail2, "TTTT");
    EXPECT_EQ(run.assay.snpName, "rs42");
    // This store has neither ranking nor an export, so the assay type alone turns the prediction
    // on.
    EXPECT_TRUE(run.predictsProducts()) << "an assay's oligos are searched";
    // "GAAGG" has no comma and so gives one tail where two are needed; "C/C" has two alleles, but
    // they are the same base.
    const struct {
        const char* key;
        const char* value;
        const char* named;
    } bad[] = {
        {ASSAY_TYPE, "ARMS", "assay type 'ARMS' (CORE_ASSAY TYPE) must be PAIR, KASP, TAQMAN or CAPS"},
        {SNP_ALLELES, "C/C", "alleles 'C/C' (CORE_SNP ALLELES) must be two different bases"},
        {ASSAY_KASP_TAILS, "GAAGG", "KASP tails 'GAAGG' (CORE_ASSAY KASP TAILS) must be two tails"},
        // Unset, a folder would put the run's files in the root folder.
        {PRIMER3_TEMP_PATH, "", "Primer3's working folder (CORE_PRIMER3_TEMP PATH) is not set"},
        {BLAST_TEMP_PATH, "", "BLAST's working folder (CORE_BLAST_TEMP PATH) is not set"},
        {BLAST_DATABASE_PATH, "", "the BLAST database folder (CORE_BLAST_DATABASE PATH) is not set"},
    };
    for (const auto& c : bad) {
        // A new store for each case keeps one bad value from adding its message to the next.
        Store wrong = minimalStore();
        wrong[c.key] = c.value;
        EXPECT_FALSE(readRunSettings(wrong, run, error)) << c.value;
        // The message may stand anywhere in the error, so the case holds even if another problem
        // is named before it.
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

} // namespace
