// A products listing in a window of its own: the note above a list with a column per heading.
#include "desk/products_window_gtk.h"

#include <string>
#include <vector>

namespace {

// The width serves twice: as the window's default size and, less the borders, as the width at
// which the note wraps.
const int WINDOW_WIDTH = 760;
const int WINDOW_HEIGHT = 420;
const guint BORDER = 6;
const char* const HEADING_SHADE = "#DDE4EE";

GtkWidget* listOf(const productsListing& listing) {
    // These pointers borrow the listing's own strings, so the listing must stay unchanged while
    // the list is being filled.
    std::vector<const gchar*> headings;
    for (const std::string& heading : listing.headings)
        headings.push_back(heading.c_str());
    GtkWidget* list =
        gtk_clist_new_with_titles(static_cast<gint>(headings.size()), const_cast<gchar**>(headings.data()));
    // Holds back redrawing until the thaw below, so that a long listing is not laid out again for
    // each row.
    gtk_clist_freeze(GTK_CLIST(list));
    for (const std::vector<std::string>& row : listing.rows) {
        std::vector<const gchar*> cells;
        // gtk_clist_append takes no length and reads one pointer per column, so a row needs at
        // least as many cells as there are headings.
        for (const std::string& cell : row)
            cells.push_back(cell.c_str());
        gtk_clist_append(GTK_CLIST(list), const_cast<gchar**>(cells.data()));
    }
    // A group's heading reads apart from the products under it and cannot be selected as one of them.
    GdkColor shade;
    gdk_color_parse(HEADING_SHADE, &shade);
    // Rows were appended in order, so an index into listing.rows is also the row number in the
    // widget. The rows have to be there before they can be shaded.
    for (std::size_t heading : listing.headingRows) {
        const gint row = static_cast<gint>(heading);
        gtk_clist_set_background(GTK_CLIST(list), row, &shade);
        gtk_clist_set_selectable(GTK_CLIST(list), row, FALSE);
    }
    for (int column = 0; column < static_cast<int>(headings.size()); ++column)
        gtk_clist_set_column_auto_resize(GTK_CLIST(list), column, TRUE);
    gtk_clist_thaw(GTK_CLIST(list));
    return list;
}

} // namespace

// Returns as soon as the window is shown, without waiting for it to close; each call opens another
// window.
void showProductsWindow(GtkWidget* parent, const productsListing& listing) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), listing.title.c_str());
    // parent must itself be a window. The new one stays above it and, with the next setting,
    // closes along with it.
    gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(parent));
    gtk_window_set_destroy_with_parent(GTK_WINDOW(window), TRUE);
    gtk_window_set_default_size(GTK_WINDOW(window), WINDOW_WIDTH, WINDOW_HEIGHT);
    gtk_container_set_border_width(GTK_CONTAINER(window), BORDER);

    GtkWidget* box = gtk_vbox_new(FALSE, BORDER);
    GtkWidget* note = gtk_label_new(listing.note.c_str());
    // Lets the user copy text, such as the primer sequences, out of the note.
    gtk_label_set_selectable(GTK_LABEL(note), TRUE);
    gtk_label_set_line_wrap(GTK_LABEL(note), TRUE);
    // A wrapping label needs a width to wrap at: 760 less a border of 6 on either side gives 748.
    // The -1 leaves the height to the text.
    gtk_widget_set_size_request(note, WINDOW_WIDTH - 2 * BORDER, -1);
    gtk_misc_set_alignment(GTK_MISC(note), 0, 0.5);
    gtk_box_pack_start(GTK_BOX(box), note, FALSE, FALSE, 0);
    // Without headings there is just the note to show, and a list widget cannot be made with zero
    // columns.
    if (!listing.headings.empty()) {
        GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_AUTOMATIC,
                                       GTK_POLICY_AUTOMATIC);
        GtkWidget* list = listOf(listing);
        // The list scrolls by itself, so it goes straight into the scroller without a viewport.
        gtk_container_add(GTK_CONTAINER(scroller), list);
        gtk_box_pack_start(GTK_BOX(box), scroller, TRUE, TRUE, 0);
        // The keyboard goes to the list, not to the note, which would otherwise open all selected.
        gtk_widget_grab_focus(list);
    }
    gtk_container_add(GTK_CONTAINER(window), box);
    gtk_widget_show_all(window);
}
