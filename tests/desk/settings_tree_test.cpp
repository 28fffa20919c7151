// The settings page's tree: keys split into paths, the rows a GtkCTree replays, and which key each row edits.
#include "desk/settings_tree.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Store = std::map<std::string, std::string>;
using Path = std::vector<std::string>;
using RowId = SettingsTree::RowId;

// The tree as indented lines: "label=value" for a row that edits a key, "label/" for a branch row.
void outline(const SettingsTree& tree, RowId id, int depth, std::string& text) {
    const SettingsTree::Row& row = tree.row(id);
    // The indent is two blanks per level, so a row at depth 2 labelled deep with value 1 gives "
    // deep=1". A selectable row with an empty value still prints its equals sign, as in "P=",
    // which keeps it apart from a branch row, "P/".
    text += std::string(2 * depth, ' ') + row.label + (row.selectable ? "=" + row.value : "/") + "\n";
    for (RowId child : row.children)
        outline(tree, child, depth + 1, text);
}

std::string outline(const SettingsTree& tree) {
    std::string text;
    // Only rows without a parent start a walk, and the rest are reached through their parent's
    // children. A row missing from that list would therefore be missing from the text too.
    for (RowId id = 0; id < tree.rows().size(); ++id)
        if (tree.row(id).parent == SettingsTree::NO_ROW)
            outline(tree, id, 0, text);
    return text;
}

// What the GtkCTree relies on: parents made before their children and children in the order made, each
// key on exactly one selectable row that shows its value, and no key on a branch row.
void expectMirrorable(const SettingsTree& tree, const Store& store, const std::string& what) {
    // Gathers what the rows show as key and value, to be compared with the whole store at the end.
    // That last comparison catches keys without a row as well as wrong values.
    Store shown;
    for (RowId id = 0; id < tree.rows().size(); ++id) {
        const SettingsTree::Row& row = tree.row(id);
        if (row.parent != SettingsTree::NO_ROW) {
            // A replay in ascending id order has the parent's node ready only if the parent's id
            // is the smaller one.
            EXPECT_LT(row.parent, id) << what;
            const std::vector<RowId>& siblings = tree.row(row.parent).children;
            EXPECT_NE(std::find(siblings.begin(), siblings.end(), id), siblings.end()) << what;
        }
        // Strictly ascending ids mean that appending rows in id order gives the same order of
        // siblings, and that no child is listed twice.
        for (std::size_t i = 1; i < row.children.size(); ++i)
            EXPECT_LT(row.children[i - 1], row.children[i]) << what;
        const std::string* key = tree.keyOf(id);
        EXPECT_EQ(key != nullptr, row.selectable) << what << ", row " << row.label;
        if (key != nullptr) {
            // emplace keeps the first value and reports false when the key is already there.
            // Without this check a second row for the same key would go unnoticed, since the map
            // would still equal the store.
            EXPECT_TRUE(shown.emplace(*key, row.value).second) << what << ": two rows edit " << *key;
        }
    }
    EXPECT_EQ(shown, store) << what;
}

TEST(SettingsTree, KeysShowAsATreeSplitAtTheSeparator) {
    // The expected order is that of the store's map, by byte value: capitals come before "_", and
    // "_" before small letters and "|". So A_C stands before A|B in the "|" case, and A_B before
    // A__B. A key with a separator at either end or two in a row would give an empty label, so it
    // is expected as one top-level row under its full name. In the case of A, A_B and A_B_C a row
    // has both a value and children, so being selectable does not mean being a leaf.
    const struct {
        const char* what;
        const char* separator;
        Store store;
        std::string expected;
    } cases[] = {
        {"K_P and K_Q under K", "_", {{"K_P", "1"}, {"K_Q", "2"}}, "K/\n  P=1\n  Q=2\n"},
        {"blanks are no separator",
         "_",
         {{"CORE_BLAST_BIN PATH", "/usr/bin"},
          {"CORE_BLAST_CONTIG FILENAME", "20.fa"},
          {"CORE_SNP_LOC", "9"}},
         "CORE/\n  BLAST/\n    BIN PATH=/usr/bin\n    CONTIG FILENAME=20.fa\n  SNP/\n    LOC=9\n"},
        {"a key without separator is a top-level leaf",
         "_",
         {{"LONE", "x"}, {"K_P", ""}},
         "K/\n  P=\nLONE=x\n"},
        {"byte order, parents first",
         "_",
         {{"b_x", "3"}, {"B_z", "2"}, {"A_y_deep", "1"}},
         "A/\n  y/\n    deep=1\nB/\n  z=2\nb/\n  x=3\n"},
        {"a key that is also a parent",
         "_",
         {{"A", "1"}, {"A_B", "2"}, {"A_B_C", "3"}},
         "A=1\n  B=2\n    C=3\n"},
        {"Primer3 keys hold no |: a flat list",
         "|",
         {{"PRIMER_OPT_SIZE", "20"}, {"PRIMER_MAX_SIZE", "25"}, {"PRIMER_FIRST_BASE_INDEX", "1"}},
         "PRIMER_FIRST_BASE_INDEX=1\nPRIMER_MAX_SIZE=25\nPRIMER_OPT_SIZE=20\n"},
        {"| splits, _ does not", "|", {{"A|B", "1"}, {"A_C", "2"}}, "A_C=2\nA/\n  B=1\n"},
        {"keys the path cannot spell back stand whole at the top",
         "_",
         {{"A_B", "1"}, {"A__B", "2"}, {"D_", "3"}, {"_C", "4"}, {"___", "5"}},
         "A/\n  B=1\nA__B=2\nD_=3\n_C=4\n___=5\n"},
        {"no keys", "_", {}, ""},
    };
    for (const auto& c : cases) {
        SettingsTree tree(c.separator);
        tree.build(c.store);
        EXPECT_EQ(outline(tree), c.expected) << c.what;
        expectMirrorable(tree, c.store, c.what);
    }
}

TEST(SettingsTree, FindNodeAndSetNodeGoByPath) {
    SettingsTree tree("_");
    tree.build(Store{{"CORE_BLAST_BIN PATH", "/usr/bin"}, {"CORE_SNP_LOC", "9"}});
    const RowId core = tree.findNode({"CORE"});
    const RowId bin = tree.findNode({"CORE", "BLAST", "BIN PATH"});
    ASSERT_NE(core, SettingsTree::NO_ROW);
    ASSERT_NE(bin, SettingsTree::NO_ROW);
    EXPECT_EQ(tree.row(core).label, "CORE");
    // CORE exists only as the common start of two keys, so it has a row but no key to edit.
    EXPECT_EQ(tree.keyOf(core), nullptr);
    EXPECT_EQ(*tree.keyOf(bin), "CORE_BLAST_BIN PATH");

    // A path must name each level from the top: leaving out BLAST, or starting at it, finds
    // nothing, and neither does the empty path.
    const struct {
        Path path;
        RowId expected;
    } lookups[] = {
        {{"CORE", "BLAST", "BIN PATH"}, bin},
        {{"CORE", "BIN PATH"}, SettingsTree::NO_ROW},
        {{"BLAST"}, SettingsTree::NO_ROW},
        {{}, SettingsTree::NO_ROW},
    };
    for (const auto& l : lookups) {
        EXPECT_EQ(tree.findNode(l.path), l.expected) << tree.join(l.path);
        // With false as its third argument setNode is expected to answer as findNode does, giving
        // NO_ROW for a path that is not there.
        EXPECT_EQ(tree.setNode(l.path, "ignored", false, true), l.expected) << tree.join(l.path);
    }
    // Counted after the lookups, so the differences below come only from the two setNode calls
    // that follow.
    const std::size_t rowsBefore = tree.rows().size();
    EXPECT_EQ(tree.setNode({"CORE", "BLAST", "BIN PATH"}, "/opt/bin", true, true), bin);
    EXPECT_EQ(tree.row(bin).value, "/opt/bin");
    EXPECT_EQ(tree.rows().size(), rowsBefore);

    // A new path under an existing branch is added after the branch's children, ancestors made on the way.
    const RowId added = tree.setNode({"CORE", "NEW", "KEY"}, "v", true, true);
    // CORE is already there, so the two new rows are the branch NEW and the row KEY below it.
    EXPECT_EQ(tree.rows().size(), rowsBefore + 2);
    EXPECT_EQ(tree.row(tree.row(added).parent).label, "NEW");
    EXPECT_EQ(tree.row(core).children.back(), tree.row(added).parent);
    EXPECT_EQ(*tree.keyOf(added), "CORE_NEW_KEY");
}

TEST(SettingsTree, RebuildingForgetsTheOldRows) {
    SettingsTree tree("_");
    tree.build(Store{{"OLD_KEY", "1"}});
    tree.build(Store{{"NEW", "2"}});
    EXPECT_EQ(outline(tree), "NEW=2\n");
    // The outline shows only the rows, so the lookup by path is checked separately. OLD is asked
    // for as well because it was a branch without a key: forgetting the old keys alone would leave
    // it behind.
    EXPECT_EQ(tree.findNode({"OLD", "KEY"}), SettingsTree::NO_ROW);
    EXPECT_EQ(tree.findNode({"OLD"}), SettingsTree::NO_ROW);

    tree.clear();
    EXPECT_TRUE(tree.rows().empty());
    EXPECT_EQ(tree.findNode({"NEW"}), SettingsTree::NO_ROW);
}

} // namespace
