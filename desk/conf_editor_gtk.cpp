// A settings page: the GtkCTree mirrors the rows of the page's model; the handlers route to the model.
#include "desk/conf_editor_gtk.h"

#include <gdk/gdkkeysyms.h>
#include <iostream>
#include <utility>

#include "desk/toolbar_gtk.h"

// Each editor hands its own address to GTK as handler data, so it must outlive its widgets and
// stay in place. As globals they do.
AdvConfEditor confGeneral, confPrimer3;

namespace {

// Also passed as the tree column when the GtkCTree is made, so the expanders and indentation
// appear beside the keys.
constexpr gint KEY_COLUMN = 0;
constexpr gint VALUE_COLUMN = 1;
constexpr guint8 TEXT_SPACING = 4;
// GtkCList's gap between rows, which its row positions count.
constexpr gint CELL_SPACING = 1;

// Runs for every response, the Close button as well as the window's own close, so the message is
// destroyed either way.
void closeMessage(GtkDialog* message, gint, gpointer) {
    gtk_widget_destroy(GTK_WIDGET(message));
}

void showSaveFailure(GtkWidget* parentWindow, const std::string& error) {
    // The error goes in as an argument to "%s", so a percent sign in a file name is not read as a
    // format. The dialog is shown without waiting for an answer: this function returns at once,
    // and closeMessage or the end of the parent window destroys it.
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
                                 const std::string& separator, ConfEditorModel::ValueCheck check,
                                 ConfEditorModel::KeyTip tip) {
    parentWindow = parent;
    fileImage = dialogFileImage;
    // The model gets its store before loadConfig at the end asks it to read a file.
    model.attach(store, separator, std::move(check), std::move(tip));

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
    status = gtk_label_new("");
    gtk_misc_set_alignment(GTK_MISC(status), 0, 0.5);
    gtk_misc_set_padding(GTK_MISC(status), 4, 0);
    gtk_label_set_selectable(GTK_LABEL(status), TRUE);
    gtk_box_pack_start(GTK_BOX(box), handleBox, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), status, FALSE, FALSE, 0);
    gtk_box_pack_end(GTK_BOX(box), scroller, TRUE, TRUE, 0);

    g_signal_connect(G_OBJECT(tree), "tree-select-row", G_CALLBACK(list_selected), this);
    g_signal_connect(G_OBJECT(tree), "button-press-event", G_CALLBACK(list_pressed), this);
    g_signal_connect(G_OBJECT(tree), "key-press-event", G_CALLBACK(list_key_pressed), this);
    // GTK sends "query-tooltip" only to widgets that have this set.
    gtk_widget_set_has_tooltip(tree, TRUE);
    g_signal_connect(G_OBJECT(tree), "query-tooltip", G_CALLBACK(query_tooltip), this);
    // Comes last because loading draws the list, which needs the finished tree.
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
    // The old nodes and both maps go before the model rebuilds its rows, since the row ids they
    // are keyed by are about to be given out anew.
    clearList();
    model.drawList();
    // Frozen, the tree does not repaint for each inserted row; the thaw below paints once for all
    // of them and must always follow.
    gtk_clist_freeze(GTK_CLIST(tree));
    for (SettingsTree::RowId row = 0; row < model.tree().rows().size(); ++row)
        setNode(row);
    gtk_clist_thaw(GTK_CLIST(tree));
}

void AdvConfEditor::clearList() {
    // This frees the nodes, so the maps and selectedNode, which hold pointers to them, are emptied
    // in the same step.
    gtk_clist_clear(GTK_CLIST(tree));
    nodeByRow.clear();
    rowByNode.clear();
    selectedNode = nullptr;
}

// Adds the row if it has no node yet and otherwise only refreshes it. A missing parent is made
// first by recursion, so rows can come in any order: for row 5 under a row 2 not yet shown, node 2
// is inserted, then node 5 beneath it. When the loop in drawList reaches a row made this way, it
// finds the node and inserts no second one.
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
        // The two maps are filled together and stay each other's inverse; the handlers get nodes
        // from GTK and need the way back to the row.
        nodeByRow.emplace(row, node);
        rowByNode.emplace(node, row);
    }
    gtk_ctree_node_set_text(GTK_CTREE(tree), node, VALUE_COLUMN, shown.value.c_str());
    gtk_ctree_node_set_selectable(GTK_CTREE(tree), node, shown.selectable);
    return node;
}

GtkCTreeNode* AdvConfEditor::findNode(const std::vector<std::string>& path) const {
    // A path the model does not know has no entry in the map and gives null.
    auto found = nodeByRow.find(model.tree().findNode(path));
    return found == nodeByRow.end() ? nullptr : found->second;
}

bool AdvConfEditor::save() {
    std::string error;
    const bool saved = model.save(error);
    // The status line is set on success and on failure alike; the dialog and the error stream are
    // for failure only.
    gtk_label_set_text(GTK_LABEL(status), model.status().c_str());
    if (saved)
        return true;
    std::cerr << error << std::endl;
    showSaveFailure(parentWindow, error);
    return false;
}

void AdvConfEditor::showStoreValue(const std::string& key, const std::string& value) {
    const SettingsTree::RowId row = model.showStoreValue(key, value);
    // With no single row to update, the whole tree is drawn again, which also drops selectedNode.
    // Otherwise only the one row changes.
    if (row == SettingsTree::NO_ROW)
        drawList();
    else
        setNode(row);
}

void AdvConfEditor::edit(GtkCTreeNode* node) {
    // The handlers pass on whatever node GTK finds, possibly null. Null, unknown nodes and rows
    // that are not selectable open no dialog.
    auto row = rowByNode.find(node);
    if (!node || row == rowByNode.end() || !model.tree().row(row->second).selectable)
        return;
    // edit_finished uses this to know which row to refresh.
    selectedNode = node;
    // select must come before selectedKey, which reports the key of the row just selected.
    const std::string value = model.select(row->second);
    const std::string* key = model.selectedKey();
    dialog.show(
        parentWindow, "Enter Value", key ? *key : "", fileImage, value,
        [this](const std::string& typed) { return model.problemWith(typed); }, edit_finished, this);
}

gboolean AdvConfEditor::save_clicked(GtkWidget*, GdkEventButton*, gpointer data) {
    static_cast<AdvConfEditor*>(data)->save();
    return TRUE;
}

void AdvConfEditor::list_selected(GtkCTree*, GtkCTreeNode* node, gint, gpointer data) {
    static_cast<AdvConfEditor*>(data)->selectedNode = node;
}

gboolean AdvConfEditor::list_pressed(GtkWidget* widget, GdkEventButton* event, gpointer data) {
    GtkCList* list = GTK_CLIST(widget);
    gint row = -1, column = -1;
    // A double click arrives as plain presses followed by GDK_2BUTTON_PRESS. The plain ones return
    // FALSE, so GTK still selects and expands rows. The window test leaves out clicks on the
    // column titles, whose coordinates do not count from the first row.
    if (event->type != GDK_2BUTTON_PRESS || event->window != list->clist_window ||
        !gtk_clist_get_selection_info(list, static_cast<gint>(event->x), static_cast<gint>(event->y), &row,
                                      &column))
        return FALSE;
    static_cast<AdvConfEditor*>(data)->edit(gtk_ctree_node_nth(GTK_CTREE(widget), row));
    return TRUE;
}

gboolean AdvConfEditor::list_key_pressed(GtkWidget* widget, GdkEventKey* event, gpointer data) {
    if (event->keyval != GDK_Return && event->keyval != GDK_KP_Enter && event->keyval != GDK_ISO_Enter)
        return FALSE;
    // focus_row is -1 when no row has the focus, and the key then goes on to GTK's own handling.
    const gint focused = GTK_CLIST(widget)->focus_row;
    if (focused < 0)
        return FALSE;
    static_cast<AdvConfEditor*>(data)->edit(gtk_ctree_node_nth(GTK_CTREE(widget), focused));
    return TRUE;
}

gboolean AdvConfEditor::query_tooltip(GtkWidget* widget, gint x, gint y, gboolean keyboard,
                                      GtkTooltip* tooltip, gpointer data) {
    auto* editor = static_cast<AdvConfEditor*>(data);
    GtkCList* list = GTK_CLIST(widget);
    // The rows lie in a window of their own below the column titles.
    gint rowsX = 0, rowsY = 0;
    gdk_window_get_position(list->clist_window, &rowsX, &rowsY);
    // A tooltip asked for by keyboard belongs to the focused row; one asked for by mouse replaces
    // this with the row under the pointer, after x and y are moved from the widget to the rows'
    // window.
    gint row = list->focus_row, column = 0;
    if ((!keyboard && !gtk_clist_get_selection_info(list, x - rowsX, y - rowsY, &row, &column)) || row < 0)
        return FALSE;
    const auto found = editor->rowByNode.find(gtk_ctree_node_nth(GTK_CTREE(widget), static_cast<guint>(row)));
    if (found == editor->rowByNode.end())
        return FALSE;
    const std::string tip = editor->model.tipOf(found->second);
    if (tip.empty())
        return FALSE;
    gtk_tooltip_set_text(tooltip, tip.c_str());
    // Another row asks anew.
    GdkRectangle area = {0, rowsY + list->row_height * row + (row + 1) * CELL_SPACING + list->voffset,
                         widget->allocation.width, list->row_height};
    // The area is in the widget's coordinates. With rowsY 24, row height 20 and no scrolling, row
    // 2 starts at 24 + 40 + 3 = 67; scrolled down by 30, voffset is -30 and it starts at 37.
    gtk_tooltip_set_tip_area(tooltip, &area);
    return TRUE;
}

void AdvConfEditor::edit_finished(AdvEditDlg* dialog, bool accepted, void* data) {
    auto* editor = static_cast<AdvConfEditor*>(data);
    // The model takes the value first, because setNode below reads the text to show from the
    // model. A cancelled edit changes no row, but the status line is still brought up to date.
    editor->model.editFinished(accepted, dialog->value);
    if (accepted && editor->selectedNode)
        editor->setNode(editor->rowByNode.at(editor->selectedNode));
    gtk_label_set_text(GTK_LABEL(editor->status), editor->model.status().c_str());
    // The keyboard goes on in the tree, where Enter opens the dialog again.
    gtk_widget_grab_focus(editor->tree);
}
