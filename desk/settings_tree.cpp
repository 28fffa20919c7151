// The rows of a settings page: each store key split into a path at a separator, with branch rows for the
// leading parts. The page's GtkCTree mirrors these rows one for one.
#include "desk/settings_tree.h"

#include <utility>

#include "core/text/text_utils.h"

// Keeps a settings store as a tree in one vector, where parents and children are named by index.
// build feeds each key through split and setNode, which makes missing ancestors first. One map
// finds a row by its joined path, the other gives the key a row edits. Row ids stay valid until
// clear, which build calls first.
SettingsTree::SettingsTree(std::string separator) : separator(std::move(separator)) {}

void SettingsTree::clear() {
    rows_.clear();
    nodeByKey.clear();
    keyByNode.clear();
}

void SettingsTree::build(const std::map<std::string, std::string>& store) {
    clear();
    for (const auto& [key, value] : store) {
        std::vector<std::string> path = split(key);
        // With "." as separator, "a.b" survives the round trip and becomes b under a. "a..b" comes
        // back as "a.b", so it gets its own row, which is left out of nodeByKey and cannot be
        // mistaken for the row of "a.b".
        if (!path.empty() && join(path) == key) {
            setNode(path, value, true, true);
            continue;
        }
        RowId own = addRow(NO_ROW, key);
        rows_[own].value = value;
        rows_[own].selectable = true;
        keyByNode.emplace(own, key);
    }
}

SettingsTree::RowId SettingsTree::setNode(const std::vector<std::string>& path, const std::string& value,
                                          bool create, bool leaf) {
    RowId id = findNode(path);
    if (id == NO_ROW) {
        if (!create || path.empty())
            return NO_ROW;
        RowId parent = NO_ROW;
        if (path.size() > 1) {
            const std::vector<std::string> parentPath(path.begin(), path.end() - 1);
            parent = findNode(parentPath);
            // The recursion makes ancestors from the top down, so a parent's id is lower than its
            // child's.
            if (parent == NO_ROW)
                parent = setNode(parentPath, "", true, false);
        }
        id = addRow(parent, path.back());
    }
    const std::string key = join(path);
    // A branch row that later proves to be a key itself becomes editable here and keeps its
    // children. Without leaf, an existing row keeps its value.
    if (leaf) {
        rows_[id].value = value;
        rows_[id].selectable = true;
        keyByNode.emplace(id, key);
    }
    nodeByKey.emplace(key, id);
    return id;
}

SettingsTree::RowId SettingsTree::findNode(const std::vector<std::string>& path) const {
    if (path.empty())
        return NO_ROW;
    auto found = nodeByKey.find(join(path));
    return found == nodeByKey.end() ? NO_ROW : found->second;
}

std::vector<std::string> SettingsTree::split(const std::string& key) const {
    return str_split(key, separator);
}

std::string SettingsTree::join(const std::vector<std::string>& path) const {
    std::string joined;
    for (std::size_t i = 0; i < path.size(); ++i)
        joined += (i == 0 ? "" : separator) + path[i];
    return joined;
}

// The pointer leads into keyByNode: adding rows leaves it valid, clear does not.
const std::string* SettingsTree::keyOf(RowId id) const {
    auto found = keyByNode.find(id);
    return found == keyByNode.end() ? nullptr : &found->second;
}

SettingsTree::RowId SettingsTree::addRow(RowId parent, const std::string& label) {
    const RowId id = rows_.size();
    // May move the whole vector, so hold ids rather than references to rows while adding.
    rows_.push_back(Row{label, "", parent, {}, false});
    if (parent != NO_ROW)
        rows_[parent].children.push_back(id);
    return id;
}
