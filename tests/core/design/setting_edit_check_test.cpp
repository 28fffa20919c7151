// A value typed for one setting is judged by the rules a run reads its settings with.
#include "core/design/setting_edit_check.h"

#include <gtest/gtest.h>

#include "core/config/setting_keys.h"

namespace {

using Store = std::map<std::string, std::string>;

Store goodStore() {
    using namespace settingKey;
    return {{SNP_LOC, "2500"},
            {GARANTEE_SIZE, "40"},
            {PRIMER3_SIZEFED, "150"},
            {BLAST_DATABASE_PATH, "db"},
            {BLAST_CONTIG_FILENAME, "lambda.fa"},
            {SNP_CONTIG_PATH, "contig.fa"},
            {BLAST_BATCH_SEARCH, "YES"},
            {GUI_WIDTH, "900"}};
}

TEST(SettingEditCheck, NumbersAndYesNoValuesAreJudgedAsTheRunReadsThem) {
    using namespace settingKey;
    const struct {
        const char* key;
        const char* value;
        const char* problem;
    } cases[] = {
        {SNP_LOC, "2600", ""},
        {SNP_LOC, "2600 ", ""},
        {SNP_LOC, "abc", "SNP position 'abc' (CORE_SNP_LOC) is not a whole number: write digits only"},
        {SNP_LOC, "0", "SNP position '0' (CORE_SNP_LOC) must be a whole number of at least 1"},
        {SNP_LOC, "", "SNP position '' (CORE_SNP_LOC) is not set"},
        {SNP_LOC, "99999999999", "SNP position '99999999999' (CORE_SNP_LOC) is too large"},
        {PCR_SEARCH_MISMATCHES, "9", "search setting '9' (CORE_PCR_SEARCH MISMATCHES) must be at most 6"},
        {PCR_SEARCH_MISMATCHES, "", ""},
        {BLAST_BATCH_SEARCH, "NO", ""},
        {BLAST_BATCH_SEARCH, "yes",
         "setting \"CORE_BLAST_BATCH SEARCH\" is \"yes\", neither YES nor NO: it counts as NO"},
        // Keys no run reads as a number, and keys of the user's own, take anything.
        {GUI_WIDTH, "wide", ""},
        {"K_Q", "x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settingEditProblem(goodStore(), c.key, c.value), c.problem) << c.key << "=" << c.value;
}

TEST(SettingEditCheck, AProblemTheSettingsHadBeforeIsNotBlamedOnTheValue) {
    using namespace settingKey;
    Store store = goodStore();
    store[SNP_LOC] = "";
    EXPECT_EQ(settingEditProblem(store, GARANTEE_SIZE, "50"), "");
    // But a value that makes another setting of its own wrong is refused: the wider steps must be wider.
    store = goodStore();
    store[DESIGN_WIDEN] = "YES";
    store[DESIGN_WIDEN_STEPS] = "150:100-300,300:100-600";
    EXPECT_EQ(settingEditProblem(store, PRIMER3_SIZEFED, "200"), "");
    EXPECT_NE(settingEditProblem(store, PRIMER3_SIZEFED, "400").find("is not wider than the design's window"),
              std::string::npos);
}

} // namespace
