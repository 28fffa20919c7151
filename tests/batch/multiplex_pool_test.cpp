// The pool of assays: dimers told by Primer3's ntthal, products across assays from their binding sites, and
// the greedy swaps that leave the fewest conflicts.
#include <gtest/gtest.h>

#include <map>

#include "batch/dimer_check.h"
#include "batch/multiplex_pool.h"
#include "batch/multiplex_run.h"
#include "core/config/setting_keys.h"
#include "core/design/run_settings.h"
#include "support/scratch.h"

namespace {

using Sites = std::shared_ptr<const std::vector<BindingSite>>;

// One site of a primer on subject 0: a left primer extends up from its 5' end, a right one down.
Sites siteAt(long fivePrime, bool extendsUp) {
    // The 3' end lies 19 bases from the 5' end, so a site spans 20 bases with both ends counted,
    // however short the primer's name is.
    const long threePrime = extendsUp ? fivePrime + 19 : fivePrime - 19;
    return std::make_shared<const std::vector<BindingSite>>(
        std::vector<BindingSite>{{0, extendsUp, fivePrime, threePrime, 0, 0}});
}

// A pair of primers named by their letters, binding at its own place only: left at place, right 200 on.
PoolCandidate pairAt(std::size_t pairLine, const std::string& left, const std::string& right, long place) {
    // The pair's own product runs from place to place + 200, which is 201 bases. The pairLine is
    // only carried along: it may differ from the candidate's index, which is what a case's chosen
    // values refer to.
    return {pairLine, left, right, siteAt(place, true), siteAt(place + 200, false)};
}

// A pool and what settling it must give. before counts the conflicts while each assay still has
// its first pair, after those left once the swaps are done.
struct PoolCase {
    const char* name;
    std::vector<PoolAssay> assays;
    std::map<std::pair<std::string, std::string>, double> dimers; // by (primer, partner); others form none
    // One entry an assay, in the order of assays: the index into its candidates, not the pairLine.
    // A candidate {2, ...} in second place is therefore chosen as 1.
    std::vector<std::size_t> chosen;
    std::size_t before, after;
};

// These lie on either side of the default limit of -9: -12 conflicts, -4 does not.
const double STRONG = -12.0, WEAK = -4.0;

// Each pool is built so that its numbers can be counted by hand. Unless a case is about products,
// its assays stand a million bases apart, so that only the dimers listed can conflict.
std::vector<PoolCase> poolCases() {
    const long far = 1000000; // farther apart than any product
    return {
        {"no conflict: the first pairs stay",
         {{"a", {pairAt(0, "AL", "AR", 0)}}, {"b", {pairAt(0, "BL", "BR", far)}}},
         {{{"AL", "BR"}, WEAK}},
         {0, 0},
         0,
         0},
        {"a dimer exactly at the limit does not conflict",
         {{"a", {pairAt(0, "AL", "AR", 0)}}, {"b", {pairAt(0, "BL", "BR", far)}}},
         {{{"AL", "BR"}, -9.0}},
         {0, 0},
         0,
         0},
        {"a dimer of either 3' end: the first assay takes its next pair",
         {{"a", {pairAt(0, "AL", "AR", 0), pairAt(2, "AL2", "AR", 0)}},
          {"b", {pairAt(0, "BL", "BR", far), pairAt(1, "BL2", "BR", far)}}},
         {{{"BR", "AL"}, STRONG}},
         {1, 0},
         1,
         0},
        {"the assay in most conflicts swaps first",
         {{"a", {pairAt(0, "AL", "AR", 0), pairAt(1, "AL2", "AR", 0)}},
          {"b", {pairAt(0, "BL", "BR", far), pairAt(1, "BL2", "BR", far)}},
          {"c", {pairAt(0, "CL", "CR", 2 * far), pairAt(3, "CL2", "CR2", 2 * far)}}},
         {{{"CL", "AL"}, STRONG}, {{"CR", "BR"}, STRONG}},
         {0, 0, 1},
         2,
         0},
        {"of the stand-ins, the one with the fewest conflicts, the better ranked on a tie",
         {{"a", {pairAt(0, "AL", "AR", 0)}},
          {"b", {pairAt(0, "BL", "BR", far)}},
          {"c",
           {pairAt(0, "CL", "CR", 2 * far), pairAt(1, "CL1", "CR", 2 * far), pairAt(2, "CL2", "CR", 2 * far),
            pairAt(3, "CL3", "CR", 2 * far)}}},
         {{{"CL", "AL"}, STRONG},
          {{"CL", "BL"}, STRONG},
          {{"CL1", "AL"}, STRONG},
          {{"CR", "AR"}, STRONG},
          {{"CL1", "BL"}, STRONG}},
         {0, 0, 2},
         3,
         1},
        {"two assays close together make a product no stand-in avoids",
         {{"a", {pairAt(0, "AL", "AR", 1000), pairAt(1, "AL2", "AR2", 1010)}},
          {"b", {pairAt(0, "BL", "BR", 1500)}}},
         {},
         {0, 0},
         1,
         1},
        {"a stand-in farther off leaves the product",
         {{"a", {pairAt(0, "AL", "AR", 1000), pairAt(4, "AL2", "AR2", 10000)}},
          {"b", {pairAt(0, "BL", "BR", 1500)}}},
         {},
         {1, 0},
         1,
         0},
    };
}

DimerAnswers answersFrom(const std::map<std::pair<std::string, std::string>, double>& dimers, int& calls) {
    return [&dimers, &calls](const std::vector<DimerQuery>& queries,
                             std::vector<std::optional<double>>& deltaG, std::string&) {
        ++calls;
        // The caller may hand in a vector it has used before; answers must match the queries one
        // for one, in their order.
        deltaG.clear();
        for (const DimerQuery& query : queries) {
            const auto found = dimers.find({query.primer, query.partner});
            // No entry means no dimer at all, which is told as an empty optional rather than as a
            // ΔG of 0.
            deltaG.push_back(found == dimers.end() ? std::nullopt : std::optional<double>(found->second));
        }
        return true;
    };
}

TEST(MultiplexPool, ConflictsAreFoundAndSwapsLeaveTheFewest) {
    for (const PoolCase& test : poolCases()) {
        int calls = 0;
        const DimerAnswers answers = answersFrom(test.dimers, calls);
        PoolOutcome outcome;
        std::string error;
        // A failed settling ends the whole test here, since the outcome would hold nothing worth
        // comparing.
        ASSERT_TRUE(settlePool(test.assays, PoolRules{}, answers, outcome, error))
            << test.name << ": " << error;
        EXPECT_EQ(outcome.chosen, test.chosen) << test.name;
        EXPECT_EQ(outcome.conflictsBefore, test.before) << test.name;
        EXPECT_EQ(outcome.conflicts.size(), test.after) << test.name;
        // Every site in these cases is given, so no assay may be reported as unknown.
        EXPECT_TRUE(outcome.unknownSites.empty()) << test.name;
        // Only a lower bound: the pool is free to ask for its dimers in one batch or in several.
        EXPECT_GE(calls, 1) << test.name;
    }
}

TEST(MultiplexPool, AConflictNamesBothPrimersAndItsDeltaGOrProduct) {
    const std::vector<PoolAssay> assays = {{"a", {pairAt(0, "AL", "AR", 1000)}},
                                           {"b", {pairAt(0, "BL", "BR", 1500)}}};
    // The same two primers are listed in both orders with different strengths. They must come out
    // as one conflict, not two.
    const std::map<std::pair<std::string, std::string>, double> dimers = {{{"AR", "BL"}, -10.5},
                                                                          {{"BL", "AR"}, -11.25}};
    int calls = 0;
    PoolOutcome outcome;
    std::string error;
    ASSERT_TRUE(settlePool(assays, PoolRules{}, answersFrom(dimers, calls), outcome, error)) << error;
    // One product and one dimer; the checks below also rely on the product coming first.
    ASSERT_EQ(outcome.conflicts.size(), 2u);
    const PoolConflict& product = outcome.conflicts[0];
    EXPECT_EQ(product.kind, ConflictKind::Product);
    EXPECT_EQ(product.primer, "left:AL");
    EXPECT_EQ(product.partnerPrimer, "right:BR");
    // Measured between the two 5' ends, both counted: AL starts at 1000 and BR at 1500 + 200,
    // which makes 701.
    EXPECT_EQ(product.productSize, 1700 - 1000 + 1);
    const PoolConflict& dimer = outcome.conflicts[1];
    EXPECT_EQ(dimer.kind, ConflictKind::Dimer);
    // Both are indices into assays. The primer named belongs to assay and the partner primer to
    // partner, even though the stronger answer came from the query that put BL first.
    EXPECT_EQ(std::tie(dimer.assay, dimer.partner), std::make_tuple(std::size_t(0), std::size_t(1)));
    EXPECT_EQ(dimer.primer, "right:AR");
    EXPECT_EQ(dimer.partnerPrimer, "left:BL");
    EXPECT_DOUBLE_EQ(dimer.deltaG, -11.25) << "the stronger of the two 3' ends";
    // Products beyond the limit do not count.
    PoolRules shortProducts;
    // 500 is less than the product's 701, so only the dimer is left. The outcome is reused, so
    // this also needs settlePool to replace the earlier conflicts.
    shortProducts.maxProductSize = 500;
    ASSERT_TRUE(settlePool(assays, shortProducts, answersFrom(dimers, calls), outcome, error)) << error;
    EXPECT_EQ(outcome.conflicts.size(), 1u);
}

TEST(MultiplexPool, UnknownSitesAreToldAndADimerFailureFailsTheCheck) {
    std::vector<PoolAssay> assays = {{"a", {pairAt(0, "AL", "AR", 1000)}},
                                     {"b", {pairAt(0, "BL", "BR", 1500)}}};
    // A null list means the sites are unknown, unlike an empty one, which means there are none.
    // Without BR's site the 701 base product cannot be seen, so assay 1 is reported and no
    // conflict is.
    assays[1].candidates[0].rightSites = nullptr;
    int calls = 0;
    const std::map<std::pair<std::string, std::string>, double> none;
    PoolOutcome outcome;
    std::string error;
    ASSERT_TRUE(settlePool(assays, PoolRules{}, answersFrom(none, calls), outcome, error)) << error;
    EXPECT_EQ(outcome.unknownSites, std::vector<std::size_t>{1});
    EXPECT_TRUE(outcome.conflicts.empty());

    const DimerAnswers failing = [](const std::vector<DimerQuery>&, std::vector<std::optional<double>>&,
                                    std::string& why) {
        why = "ntthal was killed by signal 9";
        return false;
    };
    EXPECT_FALSE(settlePool(assays, PoolRules{}, failing, outcome, error));
    // The reason given by the dimer check must arrive unchanged.
    EXPECT_EQ(error, "ntthal was killed by signal 9");
    // An assay must bring at least one candidate; with none there is no first pair to start from,
    // and the error names the assay.
    assays[0].candidates.clear();
    EXPECT_FALSE(settlePool(assays, PoolRules{}, answersFrom(none, calls), outcome, error));
    EXPECT_NE(error.find("'a' has no pair"), std::string::npos) << error;
}

// Real ntthal: a primer whose 3' end pairs fully with another, one that forms no structure at all (ntthal
// then answers nothing for it), and the same answers however many processes share the queries.
TEST(DimerCheck, NtthalTellsStrongWeakAndMissingDimersInQueryOrder) {
    ScratchDir scratch("dimers");
    const std::string primer = "AGCTGACCTGAAGGCTAGCA";
    // The last query repeats the first, so both places must get the answer. The third is in lower
    // case.
    const std::vector<DimerQuery> queries = {
        {primer, reverseComplement(primer)}, // a full duplex
        {"AAAAAAAAAA", "AAAAAAAAAA"},        // nothing pairs
        {"acgatcagcatcagc", "tttttttttttttt"},
        {primer, reverseComplement(primer)},
    };
    std::vector<std::optional<double>> one, two;
    std::string error;
    ASSERT_TRUE(checkDimers("ntthal", queries, 1, scratch.path(), one, error)) << error;
    ASSERT_EQ(one.size(), queries.size());
    ASSERT_TRUE(one[0].has_value());
    EXPECT_LT(*one[0], -15.0);
    EXPECT_FALSE(one[1].has_value());
    ASSERT_TRUE(one[2].has_value());
    EXPECT_GT(*one[2], -9.0);
    EXPECT_EQ(one[3], one[0]);
    // Four queries do not divide evenly among three processes, so this also checks that the
    // answers are put back in query order.
    ASSERT_TRUE(checkDimers("ntthal", queries, 3, scratch.path(), two, error)) << error;
    EXPECT_EQ(two, one);

    EXPECT_FALSE(checkDimers("no-such-ntthal", queries, 2, scratch.path(), two, error));
    EXPECT_NE(error.find("no-such-ntthal"), std::string::npos) << error;
}

TEST(DimerCheck, AnAnswerToNoQueryIsRefused) {
    // The drawing holds the primer in its two SEQ rows, unpaired ACGTN and paired ACGT, together
    // ACGTNACGT. The partner is drawn from its 3' end, so TGCA reads back as ACGT.
    const std::string answer = "Calculated thermodynamical parameters for dimer:\tdS = -67.2\tdH = -22800\t"
                               "dG = -1955.66\tt = -52.58\n"
                               "SEQ\tACGTN    \nSEQ\t     ACGT\nSTR\t     TGCA\nSTR\t         \n";
    std::vector<std::optional<double>> deltaG;
    std::string error;
    // The answer fits only the second query, matched whatever its case; the first was passed over
    // without an answer and stays empty.
    ASSERT_TRUE(parseNtthalAnswers(answer, {{"AAAA", "TTTT"}, {"acgtnacgt", "ACGT"}}, deltaG, error))
        << error;
    ASSERT_EQ(deltaG.size(), 2u);
    EXPECT_FALSE(deltaG[0].has_value());
    ASSERT_TRUE(deltaG[1].has_value());
    // ntthal prints cal/mol and the limit is in kcal/mol, so -1955.66 becomes -1.95566.
    EXPECT_NEAR(*deltaG[1], -1.95566, 1e-9);
    // ACGA is not the partner drawn. An answer that fits no query is an error, since it could
    // otherwise be credited to the wrong primers.
    EXPECT_FALSE(parseNtthalAnswers(answer, {{"ACGTNACGT", "ACGA"}}, deltaG, error));
    EXPECT_NE(error.find("answers none of the queries"), std::string::npos) << error;
    EXPECT_FALSE(parseNtthalAnswers("Error: oligo too long\n", {{"ACGT", "ACGT"}}, deltaG, error));
    EXPECT_NE(error.find("'Error: oligo too long'"), std::string::npos) << error;
}

TEST(MultiplexRun, SettingsReadWithDefaultsAndABadValueNamesItsKey) {
    using namespace settingKey;
    // commandOrError is the whole command expected when ok is true, and otherwise a part of the
    // error. The zeros in the failing rows are never compared.
    const struct {
        SettingsMap settings;
        bool ok;
        double deltaG;
        long maxProduct;
        const char* commandOrError;
    } cases[] = {
        {{}, true, DEFAULT_MAX_DIMER_DELTA_G, 4000, "ntthal"},
        {{{MULTIPLEX_DIMER_DG, "-6.5"},
          {PCR_MAX_PRODUCT_SIZE, "900"},
          {NTTHAL_BIN_PATH, "bin/ntthal -dv 1.5"}},
         true,
         -6.5,
         900,
         "/w/bin/ntthal -dv 1.5"},
        {{{MULTIPLEX_DIMER_DG, "strong"}},
         false,
         0,
         0,
         "CORE_MULTIPLEX DIMER DG needs a number (kcal/mol), not 'strong'"},
        {{{MULTIPLEX_DIMER_DG, "nan"}}, false, 0, 0, "not 'nan'"},
        {{{MULTIPLEX_DIMER_DG, "-9 kcal"}}, false, 0, 0, "not '-9 kcal'"},
        {{{PCR_MAX_PRODUCT_SIZE, "0"}},
         false,
         0,
         0,
         "product setting '0' (CORE_PCR_MAX PRODUCT SIZE) must be a whole"},
    };
    for (const auto& test : cases) {
        MultiplexRun run;
        std::string error;
        // The base folder "/w" is put before a relative program such as bin/ntthal, while a bare
        // ntthal is left to PATH. A limit of "nan" has to be refused because no ΔG compares as
        // below it, so no dimer would ever conflict.
        ASSERT_EQ(readMultiplexRun(test.settings, runSettingsAsGiven(test.settings), "/w", run, error),
                  test.ok)
            << test.commandOrError;
        if (!test.ok) {
            EXPECT_NE(error.find(test.commandOrError), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(run.rules.maxDimerDeltaG, test.deltaG);
        EXPECT_EQ(run.rules.maxProductSize, test.maxProduct);
        EXPECT_EQ(run.ntthalCommand, test.commandOrError);
    }
}

} // namespace
