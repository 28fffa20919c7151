// A settings page: the GtkCTree mirrors the rows of the page's model; the handlers route to the model.
#include "desk/conf_editor_gtk.h"

#include <iostream>

#include "desk/toolbar_gtk.h"

AdvConfEditor confGeneral, confPrimer3;

namespace {

constexpr gint KEY_COLUMN = 0;
constexpr gint VALUE_COLUMN = 1;
constexpr guint8 TEXT_SPACING = 4;

void closeMessage(GtkDialog* message, gint, gpointer) {
    gtk_widget_destroy(GTK_WIDGET(message));
}

void showSaveFailure(GtkWidget* parentWindow, const std::string& error) {
    GtkWidget* message = gtk_message_dialog_new(GTK_WINDOW(parentWindow), GTK_DIALOG_DESTROY_WITH_PARENT,
                                                GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "%s", error.c_str());
    gtk_window_set_title(GTK_WINDOW(message), "Settings not saved");
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(message), "The file is left as it was.");
    g_signal_connect(G_OBJECT(message), "response", G_CALLBACK(closeMessage), nullptr);
    gtk_widget_show_all(message);
}

} // namespace

GtkWidget* AdvConfEditor::create(GtkWidget* parent, settingLoader* store, const std::string& saveImage,
                                 const std::string& dialogFileImage, const std::string& fileName,
                                 const std::string& separator) {
    parentWindow = parent;
    fileImage = dialogFileImage;
    model.attach(store, separator);

    box = gtk_vbox_new(FALSE, 5);
    handleBox = newToolbar(toolbar);
    gtk_toolbar_append_widget(GTK_TOOLBAR(toolbar), btnSave.create(saveImage, nullptr, save_clicked, this),
                              "Save", "Private");

    const char* titles[] = {"Key", "Value"};
    tree = gtk_ctree_new_with_titles(2, KEY_COLUMN, const_cast<gchar**>(titles));
    gtk_clist_set_column_auto_resize(GTK_CLIST(tree), KEY_COLUMN, TRUE);
    scroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_AUTOMATIC, GTK_POLICY_ALWAYS);
    gtk_container_add(GTK_CONTAINER(scroller), tree);
    gtk_box_pack_start(GTK_BOX(box), handleBox, FALSE, FALSE, 0);
    gtk_box_pack_end(GTK_BOX(box), scroller, TRUE, TRUE, 0);

    g_signal_connect(G_OBJECT(tree), "tree-select-row", G_CALLBACK(list_selected), this);
    loadConfig(fileName);
    return box;
}

void AdvConfEditor::loadConfig(const std::string& fileName) {
    if (fileName.empty())
        return;
    model.loadConfig(fileName);
    drawList();
}

void AdvConfEditor::drawList() {
    clearList();
    model.drawList();
    gtk_clist_freeze(GTK_CLIST(tree));
    for (SettingsTree::RowId row = 0; row < model.tree().rows().size(); ++row)
        setNode(row);
    gtk_clist_thaw(GTK_CLIST(tree));
}

void AdvConfEditor::clearList() {
    gtk_clist_clear(GTK_CLIST(tree));
    nodeByRow.clear();
    rowByNode.clear();
    selectedNode = nullptr;
}

GtkCTreeNode* AdvConfEditor::setNode(SettingsTree::RowId row) {
    const SettingsTree::Row& shown = model.tree().row(row);
    auto known = nodeByRow.find(row);
    GtkCTreeNode* node = known == nodeByRow.end() ? nullptr : known->second;
    if (!node) {
        GtkCTreeNode* parent = shown.parent == SettingsTree::NO_ROW ? nullptr : setNode(shown.parent);
        const bool leaf = shown.children.empty();
        const char* texts[] = {shown.label.c_str(), shown.value.c_str()};
        node = gtk_ctree_insert_node(GTK_CTREE(tree), parent, nullptr, const_cast<gchar**>(texts),
                                     TEXT_SPACING, nullptr, nullptr, nullptr, nullptr, leaf, FALSE);
        nodeByRow.emplace(row, node);
        rowByNode.emplace(node, row);
    }
    gtk_ctree_node_set_text(GTK_CTREE(tree), node, VALUE_COLUMN, shown.value.c_str());
    gtk_ctree_node_set_selectable(GTK_CTREE(tree), node, shown.selectable);
    return node;
}

GtkCTreeNode* AdvConfEditor::findNode(const std::vector<std::string>& path) const {
    auto found = nodeByRow.find(model.tree().findNode(path));
    return found == nodeByRow.end() ? nullptr : found->second;
}

gboolean AdvConfEditor::save_clicked(GtkWidget*, GdkEventButton*, gpointer data) {
    auto* editor = static_cast<AdvConfEditor*>(data);
    std::string error;
    if (!editor->model.save(error)) {
        std::cerr << error << std::endl;
        showSaveFailure(editor->parentWindow, error);
    }
    return TRUE;
}

void AdvConfEditor::list_selected(GtkCTree*, GtkCTreeNode* node, gint, gpointer data) {
    auto* editor = static_cast<AdvConfEditor*>(data);
    auto row = editor->rowByNode.find(node);
    if (row == editor->rowByNode.end())
        return;
    editor->selectedNode = node;
    const std::string value = editor->model.select(row->second);
    editor->dialog.show(editor->parentWindow, "Enter Value", editor->fileImage, value, edit_finished, editor);
}

void AdvConfEditor::edit_finished(AdvEditDlg* dialog, bool accepted, void* data) {
    auto* editor = static_cast<AdvConfEditor*>(data);
    editor->model.editFinished(accepted, dialog->value);
    if (accepted && editor->selectedNode)
        editor->setNode(editor->rowByNode.at(editor->selectedNode));
    // Unselected, the row opens the dialog again on the next click or space; the keyboard goes on in the
    // tree.
    gtk_clist_unselect_all(GTK_CLIST(editor->tree));
    gtk_widget_grab_focus(editor->tree);
}
