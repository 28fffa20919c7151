// Unknown setting keys: which keys warn, and which known key each warning suggests.
#include "core/config/setting_check.h"

#include <gtest/gtest.h>

#include "core/config/setting_keys.h"

namespace {

TEST(SettingCheck, NearestKnownKeyCatchesMisspellingsAndSplitKeys) {
    const std::pair<std::string, std::string> cases[] = {
        {"CORE_GUARANTEE SIZE", "CORE_GARANTEE SIZE"}, // a letter too many
        {"CORE_GARANTEE_SIZE", "CORE_GARANTEE SIZE"},  // "_" for the blank
        {"CORE_GARANTEE", "CORE_GARANTEE SIZE"},       // the shell split the key at its blank
        {"core_snp_loc", ""},                          // case matters, and all letters differ
        {"CORE_SNP_LOCK", "CORE_SNP_LOC"},
        {"5", ""},
        {"MY_PLUGIN_DEPTH", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nearestKnownKey(c.first), c.second) << c.first;
}

TEST(SettingCheck, UnknownKeysWarnUnlessTheyAreKnownOrDeclaredByThePlugin) {
    settingLoader store("");
    store("CORE_SNP_LOC") = "1";
    store("CORE_GUARANTEE SIZE") = "40";
    store("5") = "c.fa";
    store("MY_PLUGIN_DEPTH") = "3";
    store("MY_PLUGIN_MODE") = "fast";
    store(settingKey::PLUGIN_OWN_KEYS) = "MY_PLUGIN_DEPTH,MY_PLUGIN_MODE";
    EXPECT_EQ(
        unknownSettingWarnings(store),
        (std::vector<std::string>{
            "unknown setting key \"5\": an argument that begins with \"-\" names a key, so a value cannot "
            "be negative",
            "unknown setting key \"CORE_GUARANTEE SIZE\": did you mean \"CORE_GARANTEE SIZE\"?"}));

    store(settingKey::PLUGIN_OWN_KEYS) = "MY_PLUGIN_DEPTH";
    EXPECT_EQ(unknownSettingWarnings(store).back(), "unknown setting key \"MY_PLUGIN_MODE\" (a plug-in's own "
                                                    "keys can be listed in CORE_PLUGIN_OWN KEYS)");
}

} // namespace
