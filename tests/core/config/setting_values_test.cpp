// Setting values as the user meant them: trailing blanks dropped and said, yes/no values that are neither.
#include "core/config/setting_values.h"

#include <gtest/gtest.h>

#include "core/config/setting_keys.h"

namespace {

using Store = std::map<std::string, std::string>;

// Each row's store goes through tidySettingValues once, and both results are compared: the
// warnings it returns and the store it changed in place.
TEST(SettingValues, TrailingBlanksAreDroppedAndYesNoValuesThatAreNeitherAreNamed) {
    const struct {
        const char* what;
        Store store;
        // What the store must hold afterwards. Only trailing blanks and tabs go: " 800" keeps its
        // leading blank, and a value that is neither YES nor NO stays as written, so "yes" is
        // warned about but not turned into "YES".
        Store tidied;
        // Compared element by element, so order counts. The warning for "CORE_BLAST_BATCH SEARCH"
        // is expected before that for "CONSOLE_SHOW PROGRESS", although the store sorts the
        // CONSOLE key first: the order is not the store's.
        std::vector<std::string> warnings;
    } cases[] = {
        {"clean values",
         {{"CONSOLE_SORT KEY", "THREEPRIME"}, {"CORE_PCR_RANK BY PRODUCTS", "NO"}},
         {{"CONSOLE_SORT KEY", "THREEPRIME"}, {"CORE_PCR_RANK BY PRODUCTS", "NO"}},
         {}},
        {"blanks and tabs at the end",
         {{"CONSOLE_SORT KEY", "THREEPRIME \t "}, {"GUI_WIDTH", " 800"}},
         {{"CONSOLE_SORT KEY", "THREEPRIME"}, {"GUI_WIDTH", " 800"}},
         {"the blanks at the end of setting \"CONSOLE_SORT KEY\" were dropped: its value is \"THREEPRIME\""}},
        {"a yes/no value with a blank is tidied first",
         {{"CORE_PCR_RANK BY PRODUCTS", "YES "}},
         {{"CORE_PCR_RANK BY PRODUCTS", "YES"}},
         {"the blanks at the end of setting \"CORE_PCR_RANK BY PRODUCTS\" were dropped: its value is "
          "\"YES\""}},
        {"neither YES nor NO",
         {{"CONSOLE_SHOW PROGRESS", "yes"}, {"CORE_BLAST_BATCH SEARCH", ""}},
         {{"CONSOLE_SHOW PROGRESS", "yes"}, {"CORE_BLAST_BATCH SEARCH", ""}},
         {"setting \"CORE_BLAST_BATCH SEARCH\" is \"\", neither YES nor NO: it counts as NO",
          "setting \"CONSOLE_SHOW PROGRESS\" is \"yes\", neither YES nor NO: it counts as NO"}},
        {"blanks alone",
         {{"CORE_SNP_CONTIG RECORD", "  "}},
         {{"CORE_SNP_CONTIG RECORD", ""}},
         {"the blanks at the end of setting \"CORE_SNP_CONTIG RECORD\" were dropped: its value is \"\""}},
    };
    for (const auto& c : cases) {
        // A copy, because the call changes its argument and the row is const.
        Store store = c.store;
        EXPECT_EQ(tidySettingValues(store), c.warnings) << c.what;
        EXPECT_EQ(store, c.tidied) << c.what;
    }
}

TEST(SettingValues, EveryYesNoKeyIsAKnownKey) {
    const std::vector<std::string>& known = knownSettingKeys();
    // The binary search needs the known keys in ascending order; in an unsorted list it could miss
    // a key that is there.
    for (const std::string& key : yesNoSettingKeys())
        EXPECT_TRUE(std::binary_search(known.begin(), known.end(), key)) << key;
}

} // namespace
