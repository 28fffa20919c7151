// Tests of the map that answers missing keys with its default value.
#include "core/config/adv_map.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Contrasts the map's two ways in on a missing key: square brackets hand back the default and
// leave the map as it was, while the call operator inserts an entry that can be written through.
TEST(AdvMap, ReadingAMissingKeyGivesTheDefaultAndInsertsNothing) {
    advMap<std::string, std::string> map("none");
    map.setVal("A", "1");
    EXPECT_EQ(map["B"], "none");
    // Equal addresses show that the default member itself comes back, not a copy.
    EXPECT_EQ(&map["B"], &map.defaultValue);
    EXPECT_EQ(map["A"], "1");
    EXPECT_EQ(map.size(), 1u);
}

TEST(AdvMap, CallOperatorInsertsAMissingKeyWithAnEmptyValueNotTheDefault) {
    advMap<std::string, std::string> map("none");
    map("B") += "x";
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map["B"], "x");
    EXPECT_EQ(map.defaultValue, "none");
}

TEST(AdvMap, SetValInsertsOrOverwritesAndNeverTouchesTheDefault) {
    advMap<std::string, int> map(-1);
    map.setVal("k", 5);
    map.setVal("k", 7);
    map.setVal("j", -1);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map["k"], 7);
    EXPECT_EQ(map.defaultValue, -1);
}

} // namespace
