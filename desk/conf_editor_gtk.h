// A settings page: a tree of a key/value store's keys and values, a value dialog, and Save. The page's
// model (rows, keys, store, file) lives in ConfEditorModel; the GtkCTree mirrors its rows.
#pragma once

#include <gtk/gtk.h>
#include <map>
#include <string>
#include <vector>

#include "core/config/setting_loader.h"
#include "desk/conf_editor_model.h"
#include "desk/edit_dialog_gtk.h"
#include "desk/img_button_gtk.h"

class AdvConfEditor {
public:
    // Builds the page over store (the caller's), loads fileName into it and returns the page. Keys are split
    // into tree paths at separator. saveImage and fileImage are the XPM files of the Save button and of the
    // value dialog's file button.
    // check, when set, judges each value on the value dialog's OK; tip, when set, gives the tooltip of a
    // key's row.
    GtkWidget* create(GtkWidget* parentWindow, settingLoader* store, const std::string& saveImage,
                      const std::string& fileImage, const std::string& fileName, const std::string& separator,
                      ConfEditorModel::ValueCheck check = nullptr, ConfEditorModel::KeyTip tip = nullptr);
    // Loads the file into the store (emptied first) and shows it; an empty name does nothing.
    void loadConfig(const std::string& fileName);
    // Shows the store's keys anew.
    void drawList();
    // Removes every row.
    void clearList();
    // The tree's row for the model's row, inserted (after its parent's, under it, after its earlier
    // siblings) when missing, with the model row's texts.
    GtkCTreeNode* setNode(SettingsTree::RowId row);
    // The tree's row of the key path, or null.
    GtkCTreeNode* findNode(const std::vector<std::string>& path) const;

    // Writes the store to the page's file; false when it could not, said on standard error and in a
    // message dialog. The status line says what it did.
    bool save();
    // A value set for key elsewhere in the window: the store takes it and the tree shows it
    // (ConfEditorModel::showStoreValue).
    void showStoreValue(const std::string& key, const std::string& value);
    // Opens the value dialog on the row's value, when the row holds a key.
    void edit(GtkCTreeNode* node);

    // Save: save().
    static gboolean save_clicked(GtkWidget* widget, GdkEventButton* event, gpointer editor);
    // A key's row picked (a click, the keyboard): only selected.
    static void list_selected(GtkCTree* tree, GtkCTreeNode* node, gint column, gpointer editor);
    // A double click on a row edits it.
    static gboolean list_pressed(GtkWidget* tree, GdkEventButton* event, gpointer editor);
    // Enter edits the row with the keyboard focus.
    static gboolean list_key_pressed(GtkWidget* tree, GdkEventKey* event, gpointer editor);
    // The pointer or the keyboard focus rests on a row: its key's tip, kept while it stays on that row.
    static gboolean query_tooltip(GtkWidget* tree, gint x, gint y, gboolean keyboard, GtkTooltip* tooltip,
                                  gpointer editor);
    static void edit_finished(AdvEditDlg* dialog, bool accepted, void* editor);

    GtkWidget* box = nullptr;
    GtkWidget* handleBox = nullptr;
    GtkWidget* toolbar = nullptr;
    GtkWidget* tree = nullptr;
    // Under the toolbar: what the last edit or Save did.
    GtkWidget* status = nullptr;
    GtkWidget* scroller = nullptr;
    GtkWidget* parentWindow = nullptr;
    GtkCTreeNode* selectedNode = nullptr;
    ConfEditorModel model;
    // The model's rows and the tree's rows, both ways.
    std::map<SettingsTree::RowId, GtkCTreeNode*> nodeByRow;
    std::map<GtkCTreeNode*, SettingsTree::RowId> rowByNode;
    AdvEditDlg dialog;
    ImgButton btnSave{};
    std::string fileImage;
};

// The "General Config" page (the settings) and the "Primer3 Config" page (the Primer3 constraints).
extern AdvConfEditor confGeneral, confPrimer3;
