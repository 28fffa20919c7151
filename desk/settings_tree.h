// The rows of a settings page: each store key split into a path at a separator, with branch rows for the
// leading parts. The page's GtkCTree mirrors these rows one for one.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class SettingsTree {
public:
    // A row's place in rows(). Rows are numbered in the order they were made: a parent before its
    // children, and each child after its earlier siblings, so inserting them into a GtkCTree in this
    // order, each after its parent's existing children, gives the same tree.
    using RowId = std::size_t;
    static constexpr RowId NO_ROW = static_cast<RowId>(-1);

    struct Row {
        std::string label; // the "Key" column: the last part of the path
        std::string value; // the "Value" column; empty on a branch row
        RowId parent = NO_ROW;
        std::vector<RowId> children;
        // Only a row that holds a key can be selected; branch rows cannot be edited.
        bool selectable = false;
    };

    explicit SettingsTree(std::string separator = "");

    // Removes every row and empties both maps.
    void clear();
    // clear, then a row for every key of the store, in key order. A key whose path spells it back
    // exactly sits at that path; any other key (a doubled, leading or trailing separator, or nothing
    // but separators) gets a top-level row labelled with the whole key, so that every key shows its
    // own value and an edit goes to the key that is shown.
    void build(const std::map<std::string, std::string>& store);
    // The row of the path, made when missing and create is set (with any missing ancestors as branch
    // rows); NO_ROW when missing and create is not set, or for an empty path. With leaf set the row
    // takes the value and edits the key the path spells.
    RowId setNode(const std::vector<std::string>& path, const std::string& value, bool create, bool leaf);
    // The row of the path, or NO_ROW.
    RowId findNode(const std::vector<std::string>& path) const;

    // The key's parts: cut at the separator, runs of it counting as one, no empty parts.
    std::vector<std::string> split(const std::string& key) const;
    // The parts with the separator between them.
    std::string join(const std::vector<std::string>& path) const;

    const std::vector<Row>& rows() const { return rows_; }
    const Row& row(RowId id) const { return rows_.at(id); }
    void setValue(RowId id, const std::string& value) { rows_.at(id).value = value; }
    // The store key the row edits; nullptr for a branch row.
    const std::string* keyOf(RowId id) const;

private:
    RowId addRow(RowId parent, const std::string& label);

    std::string separator;
    std::vector<Row> rows_;
    // Joined path (a key, or the key prefix of a branch row) -> its row.
    std::map<std::string, RowId> nodeByKey;
    // Row -> the store key it edits.
    std::map<RowId, std::string> keyByNode;
};
