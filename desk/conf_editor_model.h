// One settings page apart from its widgets: the store it edits, the file it loads and saves, the tree of
// the store's keys and the row whose value is being edited. The page's handlers call these and copy the
// result into the GtkCTree.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "core/config/setting_loader.h"
#include "desk/settings_tree.h"

class ConfEditorModel {
public:
    // Why a value cannot stand for a key among the store's settings; empty when it can.
    using ValueCheck = std::function<std::string(const std::map<std::string, std::string>& store,
                                                 const std::string& key, const std::string& value)>;

    // What a key does, shown over its row; empty for none.
    using KeyTip = std::function<std::string(const std::string& key)>;

    // Told of a value the store took through the page's dialog, with its key.
    using ValueTaken = std::function<void(const std::string& key, const std::string& value)>;

    // The store is the caller's; keys are split into tree paths at separator. check, when set, judges each
    // value before the store takes it; tip, when set, tells what a key does.
    void attach(settingLoader* store, const std::string& separator, ValueCheck check = nullptr,
                KeyTip tip = nullptr);

    // Loads the file into the store, which is emptied first, and rebuilds the tree; an empty name does
    // nothing. A missing or unreadable file gives an empty store and an empty tree.
    void loadConfig(const std::string& fileName);
    // Rebuilds the tree from the store; no row is selected afterwards.
    void drawList();

    // The user picked a row (one of tree().rows()): remembers it and returns the text the value dialog
    // opens with.
    const std::string& select(SettingsTree::RowId row);
    // The key of the selected row; null when no row, or a row without a key, is selected.
    const std::string* selectedKey() const;
    // Why value cannot stand for the selected row's key; empty when it can or nothing judges values.
    std::string problemWith(const std::string& value) const;
    // The value dialog closed. Accepted, the selected row shows the value and, when the row holds a key,
    // "Chg <key> to <value>" goes to log and the store takes the value at once (an edit not saved yet when
    // it changed the value). Otherwise nothing changes.
    // Then valueTaken, when set, hears of it.
    void editFinished(bool accepted, const std::string& value, std::ostream& log);
    void editFinished(bool accepted, const std::string& value);
    // Who hears of each value taken through the dialog.
    void onValueTaken(ValueTaken taken) { valueTaken = std::move(taken); }
    // A value set for key elsewhere in the window (a toolbar entry that a run copies into the store): the
    // store takes it and its row shows it, as no edit of the file (the window does not ask to save it).
    // Returns the row to show again; NO_ROW when the key had no row and the tree was rebuilt with one.
    SettingsTree::RowId showStoreValue(const std::string& key, const std::string& value);

    // Writes the whole store to the page's file in one step; on failure the file is as it was and error
    // names it and the reason. Saved, no edit is left unsaved.
    [[nodiscard]] bool save(std::string& error);
    // The tip of the row's key; empty for a branch row, a key without one, or a page without tips.
    std::string tipOf(SettingsTree::RowId row) const;
    // Whether a value was changed since the file was loaded or last saved.
    bool hasUnsavedEdits() const { return unsaved; }
    // The page's status line: what the last edit or Save did; empty before either.
    const std::string& status() const { return status_; }

    const SettingsTree& tree() const { return tree_; }
    const settingLoader* editedStore() const { return store; }
    SettingsTree::RowId selectedRow() const { return selected; }
    const std::string& fileName() const { return fileName_; }

private:
    settingLoader* store = nullptr;
    SettingsTree tree_;
    SettingsTree::RowId selected = SettingsTree::NO_ROW;
    std::string fileName_;
    ValueCheck check;
    KeyTip tip;
    ValueTaken valueTaken;
    bool unsaved = false;
    std::string status_;
};
