// The result list's columns after a run: as wide as their widest cell, the settings' widths the least.
#include "desk/column_widths.h"

#include <gtest/gtest.h>

namespace {

TEST(ColumnWidths, EachColumnTakesTheLargerOfItsSettingAndItsWidestCell) {
    const struct {
        const char* what;
        std::vector<int> minimums, needed, widths;
    } cases[] = {
        {"short cells keep the settings' widths", {200, 380, 200}, {90, 300, 150}, {200, 380, 200}},
        {"a long pair row widens its columns", {200, 380, 200}, {310, 380, 520}, {310, 380, 520}},
        {"an unset or unreadable setting gives way to the cells",
         {0, -5, 200},
         {80, 120, 40},
         {80, 120, 200}},
        {"a column the settings do not name fits its cells", {200}, {90, 300}, {200, 300}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fittedColumnWidths(c.minimums, c.needed), c.widths) << c.what;
}

} // namespace
