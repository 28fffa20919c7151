// One settings page apart from its widgets: the store it edits, the file it loads and saves, the tree of
// the store's keys and the row whose value is being edited.
#include "desk/conf_editor_model.h"

#include <iostream>
#include <utility>

// Keeps the store's settings, the tree's row texts and the unsaved flag in step. attach comes
// first, as store starts null and loading, drawing and saving use it untested; loadConfig then
// fills the store and builds the tree. An edit passes through select, problemWith and
// editFinished, and save writes the store out.
void ConfEditorModel::attach(settingLoader* editedStore, const std::string& separator, ValueCheck valueCheck,
                             KeyTip keyTip) {
    store = editedStore;
    check = std::move(valueCheck);
    tip = std::move(keyTip);
    tree_ = SettingsTree(separator);
    selected = SettingsTree::NO_ROW;
}

void ConfEditorModel::loadConfig(const std::string& fileName) {
    if (fileName.empty())
        return;
    // Kept whether or not the file can be read, so a later save goes to this name.
    fileName_ = fileName;
    store->loadFile(fileName, false);
    unsaved = false;
    drawList();
}

void ConfEditorModel::drawList() {
    tree_.build(*store);
    // Row ids index the rows just replaced, so an old one could now name another key.
    selected = SettingsTree::NO_ROW;
}

std::string ConfEditorModel::tipOf(SettingsTree::RowId row) const {
    const std::string* key = row < tree_.rows().size() ? tree_.keyOf(row) : nullptr;
    return key && tip ? tip(*key) : "";
}

const std::string& ConfEditorModel::select(SettingsTree::RowId row) {
    selected = row;
    return tree_.row(row).value;
}

const std::string* ConfEditorModel::selectedKey() const {
    return selected == SettingsTree::NO_ROW ? nullptr : tree_.keyOf(selected);
}

std::string ConfEditorModel::problemWith(const std::string& value) const {
    const std::string* key = selectedKey();
    return key && check ? check(*store, *key, value) : "";
}

void ConfEditorModel::editFinished(bool accepted, const std::string& value, std::ostream& log) {
    if (!accepted || selected == SettingsTree::NO_ROW)
        return;
    tree_.setValue(selected, value);
    if (const std::string* key = tree_.keyOf(selected)) {
        log << "Chg " << *key << " to " << value << "\n";
        const auto held = store->find(*key);
        // Compared before the assignment below, which would make the values equal. The flag
        // sticks: 5 changed to 6 and back to 5 still counts as unsaved.
        unsaved = unsaved || held == store->end() || held->second != value;
        (*store)(*key) = value;
        status_ = "Took " + *key + " = " + value + " (not saved yet: Save keeps it in " + fileName_ + ")";
        if (valueTaken)
            valueTaken(*key, value);
    }
}

void ConfEditorModel::editFinished(bool accepted, const std::string& value) {
    editFinished(accepted, value, std::cerr);
}

SettingsTree::RowId ConfEditorModel::showStoreValue(const std::string& key, const std::string& value) {
    (*store)(key) = value;
    for (SettingsTree::RowId row = 0; row < tree_.rows().size(); ++row)
        if (const std::string* shown = tree_.keyOf(row); shown && *shown == key) {
            tree_.setValue(row, value);
            return row;
        }
    // The rebuild also drops the selection, so a value dialog open at that moment ends without
    // effect: editFinished returns on NO_ROW.
    drawList();
    return SettingsTree::NO_ROW;
}

bool ConfEditorModel::save(std::string& error) {
    // A failed write leaves the unsaved flag as it was.
    if (!store->saveFileChecked(fileName_, error)) {
        status_ = "Not saved: " + error;
        return false;
    }
    unsaved = false;
    status_ = "Saved in " + fileName_ + ".";
    return true;
}
