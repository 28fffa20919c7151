// One settings page apart from its widgets: the store it edits, the file it loads and saves, the tree of
// the store's keys and the row whose value is being edited.
#include "desk/conf_editor_model.h"

#include <iostream>

void ConfEditorModel::attach(settingLoader* editedStore, const std::string& separator) {
    store = editedStore;
    tree_ = SettingsTree(separator);
    selected = SettingsTree::NO_ROW;
}

void ConfEditorModel::loadConfig(const std::string& fileName) {
    if (fileName.empty())
        return;
    fileName_ = fileName;
    store->loadFile(fileName, false);
    drawList();
}

void ConfEditorModel::drawList() {
    tree_.build(*store);
    selected = SettingsTree::NO_ROW;
}

const std::string& ConfEditorModel::select(SettingsTree::RowId row) {
    selected = row;
    return tree_.row(row).value;
}

void ConfEditorModel::editFinished(bool accepted, const std::string& value, std::ostream& log) {
    if (!accepted || selected == SettingsTree::NO_ROW)
        return;
    tree_.setValue(selected, value);
    if (const std::string* key = tree_.keyOf(selected)) {
        log << "Chg " << *key << " to " << value << "\n";
        (*store)(*key) = value;
    }
}

void ConfEditorModel::editFinished(bool accepted, const std::string& value) {
    editFinished(accepted, value, std::cerr);
}

bool ConfEditorModel::save(std::string& error) {
    return store->saveFileChecked(fileName_, error);
}
