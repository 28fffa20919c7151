// The mode tables behind the selectors: names in byte order, the key of a name, unknown names.
#include "desk/mode_table.h"

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace {

using Names = std::vector<std::string>;

TEST(ModeTable, NamesComeInByteOrderAndEachNameGivesItsKey) {
    ScratchDir dir("modes");
    writeFile(dir.file("sort.modes"), "//Sort modes\nnumber of hits=HITS\n(Default)=THREEPRIME\n"
                                      "Zeta=Z\ngap only=GAPONLY\n");
    modeTable modes("", "");
    EXPECT_EQ(loadModes(modes, dir.file("sort.modes")),
              (Names{"(Default)", "Zeta", "gap only", "number of hits"}));
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"(Default)", "THREEPRIME"},
        {"number of hits", "HITS"},
        {"gap only", "GAPONLY"},
        // Typed or half-typed names are not modes.
        {"Gap only", ""},
        {"gap", ""},
        {"", ""},
        {"//Sort modes", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modeCommand(modes, c.name), c.key) << c.name;
}

TEST(ModeTable, ReloadingReplacesTheTableAndAMissingFileEmptiesIt) {
    ScratchDir dir("modes");
    writeFile(dir.file("a.modes"), "one=A1\ntwo=A2\n");
    writeFile(dir.file("b.modes"), "three=B3\n");
    // A table whose default is not empty still answers "" for an unknown name.
    modeTable modes("fallback", "");
    loadModes(modes, dir.file("a.modes"));
    EXPECT_EQ(loadModes(modes, dir.file("b.modes")), Names{"three"});
    EXPECT_EQ(modeCommand(modes, "one"), "");
    EXPECT_EQ(loadModes(modes, dir.file("none.modes")), Names{});
    EXPECT_EQ(modeCommand(modes, "three"), "");
}

} // namespace
