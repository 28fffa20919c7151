// The result list of the "Run" page: four titled sections of primers and pairs, single primers with hit bars,
// and the design's genotyping assays.
#include "desk/result_list_gtk.h"

#include <gdk/gdkkeysyms.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "core/config/setting_keys.h"
#include "core/config/setting_loader.h"
#include "core/text/int_conversion.h"
#include "desk/column_widths.h"
#include "desk/hit_bar.h"
#include "desk/products_window_gtk.h"

namespace {

// Between an image and the text after it in a cell.
const guint8 IMAGE_TEXT_SPACING = 2;

// An XPM file as an image without a mask; null when the file cannot be loaded.
GdkPixmap* loadImage(const std::string& file) {
    return gdk_pixmap_colormap_create_from_xpm(nullptr, gdk_colormap_get_system(), nullptr, nullptr,
                                               file.c_str());
}

// An image and a text in one cell. Without an image the cell stays empty, its text included, as the list
// fills such a cell only when it has an image.
void setImageAndText(GtkWidget* clist, int row, int column, GdkPixmap* image, const std::string& text) {
    gtk_clist_set_pixtext(GTK_CLIST(clist), row, column, text.c_str(), IMAGE_TEXT_SPACING, image, nullptr);
    // The list holds its own reference.
    if (image)
        g_object_unref(image);
}

int appendRow(GtkWidget* clist, const std::array<std::string, 3>& cells) {
    const gchar* texts[] = {cells[0].c_str(), cells[1].c_str(), cells[2].c_str()};
    return gtk_clist_append(GTK_CLIST(clist), const_cast<gchar**>(texts));
}

void appendSectionRow(GtkWidget* clist, const std::string& title) {
    const int row = appendRow(clist, {SECTION_ROW_CELLS[0], SECTION_ROW_CELLS[1], SECTION_ROW_CELLS[2]});
    setImageAndText(clist, row, 0, loadImage(cio[settingKey::LIST_BULLET]), title);
    gtk_clist_set_text(GTK_CLIST(clist), row, 1, "");
    gtk_clist_set_text(GTK_CLIST(clist), row, 2, "");
}

// The hit bar goes through its temporary XPM file, which lives only until the bar is loaded.
void setHitBar(GtkWidget* clist, int row, resultRow& listed, const HitBarColours& colours) {
    createHitBar(listed.hitValues, colours);
    const std::string file = cio[settingKey::HITBAR_TEMP_XPM];
    GdkPixmap* bar = loadImage(file);
    std::remove(file.c_str());
    setImageAndText(clist, row, 2, bar, listed.cells[2]);
}

// The list stands; only the export files are missing.
void showExportFailure(GtkWidget* window, const std::string& reason) {
    GtkWidget* dialog = gtk_message_dialog_new(GTK_WINDOW(window), GTK_DIALOG_DESTROY_WITH_PARENT,
                                               GTK_MESSAGE_WARNING, GTK_BUTTONS_CLOSE, "%s", reason.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), "Quorlen: pairs not exported");
    g_signal_connect(G_OBJECT(dialog), "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
}

void forgetPrimers(gpointer primers) {
    delete static_cast<listedPrimers*>(primers);
}

// Each column as wide as its widest cell, the settings' widths the least.
void fitColumns(GtkWidget* clist) {
    const std::vector<int> minimums = {intOf(cio[settingKey::RESULT_COL_1_WIDTH]),
                                       intOf(cio[settingKey::RESULT_COL_2_WIDTH]),
                                       intOf(cio[settingKey::RESULT_COL_3_WIDTH])};
    std::vector<int> needed;
    for (int column = 0; column < GTK_CLIST(clist)->columns; ++column)
        needed.push_back(gtk_clist_optimal_column_width(GTK_CLIST(clist), column));
    const std::vector<int> widths = fittedColumnWidths(minimums, needed);
    for (std::size_t column = 0; column < widths.size(); ++column)
        gtk_clist_set_column_width(GTK_CLIST(clist), static_cast<gint>(column), widths[column]);
}

void fillResultList(GtkWidget* clist, GtkWidget* legend, std::vector<resultSection>& sections) {
    const HitBarColours colours =
        hitBarColoursFor(hitBarScaleSetting(cio[settingKey::HITBAR_SCALE], std::cerr), hitBarsOf(sections));
    gtk_label_set_text(GTK_LABEL(legend), hitBarLegend(colours).c_str());
    // One redraw for the whole list, not one per row: a run lists thousands of combinations.
    gtk_clist_freeze(GTK_CLIST(clist));
    gtk_clist_clear(GTK_CLIST(clist));
    for (resultSection& section : sections) {
        appendSectionRow(clist, section.title);
        for (resultRow& listed : section.rows) {
            const int row = appendRow(clist, listed.cells);
            if (listed.hasHitBar)
                setHitBar(clist, row, listed, colours);
            gtk_clist_set_row_data_full(GTK_CLIST(clist), row, new listedPrimers(listed.primers),
                                        forgetPrimers);
        }
    }
    fitColumns(clist);
    gtk_clist_thaw(GTK_CLIST(clist));
}

} // namespace

resultListView resultListViewOf(const resultListPage& page) {
    return {[list = page.list, legend = page.legend](std::vector<resultSection>& sections) {
                fillResultList(list, legend, sections);
            },
            [window = page.window](const std::string& reason) { showExportFailure(window, reason); },
            [list = page.list, band = page.band] {
                gtk_clist_clear(GTK_CLIST(list));
                hideSummaryBand(*band);
            },
            [band = page.band](const summaryBand& shown) { showSummaryBand(*band, shown); }};
}

void displayResultInClist(const resultListPage& page) {
    resortResult(*page.set, *page.contig, page.sortMode->getModeCommand(), page.hitbarMode->getModeCommand(),
                 page.listedRun, std::cout, resultListViewOf(page));
}

namespace {

// The products or binding sites of a row that has primers or an assay; nothing for a section or note row.
void openProductsOf(const resultListPage& page, gint row) {
    const auto* primers =
        static_cast<const listedPrimers*>(gtk_clist_get_row_data(GTK_CLIST(page.list), row));
    if (primers && primers->opensListing())
        showProductsWindow(page.window, listingOfRow(*primers, page.listedRun.database,
                                                     page.listedRun.ranking.maxProductSize, *page.contig));
}

gboolean listPressed(GtkWidget* clist, GdkEventButton* event, gpointer page) {
    gint row = -1, column = -1;
    if (event->type != GDK_2BUTTON_PRESS || event->button != 1 ||
        !gtk_clist_get_selection_info(GTK_CLIST(clist), static_cast<gint>(event->x),
                                      static_cast<gint>(event->y), &row, &column))
        return FALSE;
    openProductsOf(*static_cast<resultListPage*>(page), row);
    return TRUE;
}

gboolean listKeyPressed(GtkWidget* clist, GdkEventKey* event, gpointer page) {
    if (event->keyval != GDK_Return && event->keyval != GDK_KP_Enter)
        return FALSE;
    openProductsOf(*static_cast<resultListPage*>(page), GTK_CLIST(clist)->focus_row);
    return TRUE;
}

} // namespace

void connectProductsWindow(resultListPage& page) {
    g_signal_connect(G_OBJECT(page.list), "button_press_event", G_CALLBACK(listPressed), &page);
    g_signal_connect(G_OBJECT(page.list), "key_press_event", G_CALLBACK(listKeyPressed), &page);
}

gboolean resortList(GtkWidget*, GdkEventButton*, gpointer page) {
    displayResultInClist(*static_cast<resultListPage*>(page));
    return TRUE;
}
