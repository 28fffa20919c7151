// The summary band above the Run page's result list, in GTK widgets.
#include "desk/summary_band_gtk.h"

#include <cctype>

namespace {

// Readable on the window's grey: a dark green and a dark red, and the amplicon's marks.
const char* const SPECIFIC_GREEN = "#1E7B34";
const char* const UNSPECIFIC_RED = "#B3261E";
const char* const OLIGO_BLUE = "#0D47A1";
const char* const SNP_RED = "#B3261E";
// A Pango font description, family and then size in points; the fixed pitch keeps the amplicon's
// lines aligned under one another.
const char* const MONOSPACE = "Monospace 9";

const char* const COPY_TIP = "Puts each oligo's name (as the order sheet names it) and sequence on the "
                             "clipboard, one tab-separated line each";

// Makes text fit to stand inside Pango markup: a "<" becomes "&lt;", for example, so data cannot
// be taken for a tag. GLib returns a newly allocated string, which is copied into the result and
// must then be freed here.
std::string escaped(const std::string& text) {
    gchar* markup = g_markup_escape_text(text.c_str(), -1);
    std::string result = markup;
    g_free(markup);
    return result;
}

// The markup is passed on as it is, so callers put data through escaped() first and add their own
// tags around it.
void setMarkup(GtkWidget* label, const std::string& markup) {
    gtk_label_set_markup(GTK_LABEL(label), markup.c_str());
}

GtkWidget* leftLabel(bool selectable) {
    GtkWidget* label = gtk_label_new("");
    // 0 puts the text at the left edge of the space the label is given, 0.5 centres it vertically.
    gtk_misc_set_alignment(GTK_MISC(label), 0, 0.5);
    gtk_label_set_selectable(GTK_LABEL(label), selectable);
    return label;
}

// A text that wraps to the band's width, however wide the window is made, on the window's colour; its
// words can be selected and copied.
GtkWidget* wrappingText() {
    GtkWidget* view = gtk_text_view_new();
    gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
    gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(view), FALSE);
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    // The two tag names must stay the ones toneTag returns, because fillVerdict looks the tags up
    // by name in this buffer.
    gtk_text_buffer_create_tag(buffer, "specific", "foreground", SPECIFIC_GREEN, "weight", PANGO_WEIGHT_BOLD,
                               nullptr);
    gtk_text_buffer_create_tag(buffer, "unspecific", "foreground", UNSPECIFIC_RED, "weight",
                               PANGO_WEIGHT_BOLD, nullptr);
    return view;
}

// The text view takes the colour of the band around it once the theme is known: when it is first shown.
void matchBackground(GtkWidget* view, gpointer) {
    // A text view paints its text area in the style's base colour while the widgets around it use
    // bg, so the parent's bg is copied into the view's base.
    GtkWidget* parent = gtk_widget_get_parent(view);
    if (parent)
        gtk_widget_modify_base(view, GTK_STATE_NORMAL, &gtk_widget_get_style(parent)->bg[GTK_STATE_NORMAL]);
}

// data is the summaryBandWidgets given when the signal was connected. Its clipboard text is read
// at the click, so Copy gives what showSummaryBand stored last.
void copyOligos(GtkWidget*, gpointer data) {
    const summaryBandWidgets& band = *static_cast<summaryBandWidgets*>(data);
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), band.clipboard.c_str(),
                           static_cast<gint>(band.clipboard.size()));
}

GtkWidget* newAmplicon() {
    GtkWidget* view = gtk_text_view_new();
    gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
    gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(view), FALSE);
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_NONE);
    PangoFontDescription* font = pango_font_description_from_string(MONOSPACE);
    gtk_widget_modify_font(view, font);
    // The widget keeps its own copy of the font, so the description is freed here.
    pango_font_description_free(font);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    gtk_text_buffer_create_tag(buffer, "oligo", "foreground", OLIGO_BLUE, "weight", PANGO_WEIGHT_BOLD,
                               nullptr);
    gtk_text_buffer_create_tag(buffer, "snp", "foreground", SNP_RED, "weight", PANGO_WEIGHT_BOLD, nullptr);
    return view;
}

// Capitals (bases under an oligo) and the bracketed SNP take their tags; the rest stays plain.
void fillAmplicon(GtkWidget* view, const std::string& marked) {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    // Clearing the text leaves the buffer's tags in place, so they need creating only once, in
    // newAmplicon.
    gtk_text_buffer_set_text(buffer, "", 0);
    GtkTextIter end;
    bool inSnp = false;
    for (char c : marked) {
        // The state is switched on before the tag is chosen and off only after the insert, so both
        // brackets are coloured too. In "ac[C/T]GT" the letters "ac" stay plain, "[C/T]" takes
        // "snp" and "GT" takes "oligo"; the capitals inside the brackets are not taken for oligo
        // bases because inSnp is tested first.
        inSnp = inSnp || c == '[';
        const char* tag = inSnp ? "snp" : std::isupper(static_cast<unsigned char>(c)) ? "oligo" : nullptr;
        // Characters are inserted one byte at a time at the buffer's end, and GTK wants valid
        // UTF-8 in each insert, so the marked text has to be ASCII.
        gtk_text_buffer_get_end_iter(buffer, &end);
        if (tag)
            gtk_text_buffer_insert_with_tags_by_name(buffer, &end, &c, 1, tag, nullptr);
        else
            gtk_text_buffer_insert(buffer, &end, &c, 1);
        inSnp = inSnp && c != ']';
    }
}

// A cell is given by its edges, hence the + 1. GTK_FILL without GTK_EXPAND lets a label fill its
// column but does not stretch the columns when the window widens.
void attach(GtkWidget* table, GtkWidget* child, guint column, guint row) {
    gtk_table_attach(GTK_TABLE(table), child, column, column + 1, row, row + 1, GTK_FILL, GTK_FILL, 0, 0);
}

void fillOligos(GtkWidget* table, const std::vector<bandOligo>& oligos) {
    // The list returned is a copy, so destroying the children does not disturb the walk;
    // g_list_free then frees only the list itself.
    GList* children = gtk_container_get_children(GTK_CONTAINER(table));
    for (GList* child = children; child; child = child->next)
        gtk_widget_destroy(GTK_WIDGET(child->data));
    g_list_free(children);
    // The old rows must be gone first, since a table does not shrink below its attached children.
    // GTK refuses a table of no rows, so an empty list still asks for one.
    gtk_table_resize(GTK_TABLE(table), oligos.empty() ? 1 : static_cast<guint>(oligos.size()), 3);
    for (std::size_t row = 0; row < oligos.size(); ++row) {
        const bandOligo& oligo = oligos[row];
        GtkWidget* role = leftLabel(false);
        gtk_label_set_text(GTK_LABEL(role), oligo.role.c_str());
        GtkWidget* sequence = leftLabel(true);
        setMarkup(sequence, "<tt>" + escaped(oligo.sequence) + "</tt>");
        GtkWidget* figures = leftLabel(false);
        gtk_label_set_text(GTK_LABEL(figures), oligo.figures.c_str());
        attach(table, role, 0, static_cast<guint>(row));
        attach(table, sequence, 1, static_cast<guint>(row));
        attach(table, figures, 2, static_cast<guint>(row));
    }
    // New labels start hidden. This call shows the table as well, even an empty one, so the caller
    // decides its visibility afterwards.
    gtk_widget_show_all(table);
}

// Gives the name of a tag made in wrappingText, or null for a plain verdict, which fillVerdict
// then inserts without a tag.
const char* toneTag(bandTone tone) {
    switch (tone) {
    case bandTone::specific:
        return "specific";
    case bandTone::unspecific:
        return "unspecific";
    default:
        return nullptr;
    }
}

void fillVerdict(GtkWidget* view, const std::string& verdict, bandTone tone) {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    gtk_text_buffer_set_text(buffer, "", 0);
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    const char* tag = toneTag(tone);
    if (tag)
        gtk_text_buffer_insert_with_tags_by_name(buffer, &end, verdict.c_str(),
                                                 static_cast<gint>(verdict.size()), tag, nullptr);
    else
        gtk_text_buffer_insert(buffer, &end, verdict.c_str(), static_cast<gint>(verdict.size()));
}

void showOrHide(GtkWidget* widget, bool shown) {
    if (shown)
        gtk_widget_show(widget);
    else
        gtk_widget_hide(widget);
}

} // namespace

// Must run before showSummaryBand or hideSummaryBand, which use the widgets it stores.
void buildSummaryBand(summaryBandWidgets& band) {
    band.frame = gtk_frame_new(nullptr);
    GtkWidget* rows = gtk_vbox_new(FALSE, 3);
    gtk_container_set_border_width(GTK_CONTAINER(rows), 4);
    gtk_container_add(GTK_CONTAINER(band.frame), rows);

    GtkWidget* top = gtk_hbox_new(FALSE, 8);
    band.heading = leftLabel(true);
    band.copy = gtk_button_new_with_mnemonic("_Copy");
    gtk_widget_set_tooltip_text(band.copy, COPY_TIP);
    // The handler keeps the address of band, so the structure must stay where it is for as long as
    // the button can be clicked.
    g_signal_connect(G_OBJECT(band.copy), "clicked", G_CALLBACK(copyOligos), &band);
    gtk_box_pack_start(GTK_BOX(top), band.heading, TRUE, TRUE, 0);
    gtk_box_pack_end(GTK_BOX(top), band.copy, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(rows), top, FALSE, FALSE, 0);

    band.product = leftLabel(true);
    gtk_box_pack_start(GTK_BOX(rows), band.product, FALSE, FALSE, 0);
    band.oligos = gtk_table_new(1, 3, FALSE);
    gtk_table_set_col_spacings(GTK_TABLE(band.oligos), 12);
    gtk_box_pack_start(GTK_BOX(rows), band.oligos, FALSE, FALSE, 0);
    band.verdict = wrappingText();
    gtk_box_pack_start(GTK_BOX(rows), band.verdict, FALSE, FALSE, 0);
    g_signal_connect(G_OBJECT(band.verdict), "realize", G_CALLBACK(matchBackground), nullptr);

    // The title and the amplicon share a row so that one call hides both.
    band.ampliconRow = gtk_hbox_new(FALSE, 8);
    GtkWidget* title = leftLabel(false);
    // Replaces the centring from leftLabel, so the title stands beside the amplicon's first line.
    gtk_misc_set_alignment(GTK_MISC(title), 0, 0);
    gtk_label_set_text(GTK_LABEL(title), "amplicon:");
    band.amplicon = newAmplicon();
    gtk_widget_set_tooltip_text(band.amplicon,
                                "The product on the plus strand: the oligos' bases in capitals, "
                                "the rest in lower case, the SNP in brackets");
    gtk_box_pack_start(GTK_BOX(band.ampliconRow), title, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(band.ampliconRow), band.amplicon, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(rows), band.ampliconRow, FALSE, FALSE, 0);

    // Only the frame's contents are shown here; later a single gtk_widget_show of the frame brings
    // up the whole band.
    gtk_widget_show_all(rows);
    // Shown by the first listing; gtk_widget_show_all of the window leaves it hidden.
    gtk_widget_set_no_show_all(band.frame, TRUE);
}

// Refills every part from the new listing and hides those that are empty. The oligo table has to
// be filled before it is hidden, because fillOligos shows it again.
void showSummaryBand(summaryBandWidgets& band, const summaryBand& shown) {
    setMarkup(band.heading, "<b>" + escaped(shown.heading) + "</b>");
    gtk_label_set_text(GTK_LABEL(band.product), shown.product.c_str());
    showOrHide(band.product, !shown.product.empty());
    fillOligos(band.oligos, shown.oligos);
    showOrHide(band.oligos, !shown.oligos.empty());
    fillVerdict(band.verdict, shown.verdict, shown.tone);
    showOrHide(band.verdict, !shown.verdict.empty());
    fillAmplicon(band.amplicon, shown.amplicon);
    showOrHide(band.ampliconRow, !shown.amplicon.empty());
    // Kept in band for copyOligos; with nothing to copy the button is greyed out.
    band.clipboard = shown.clipboard;
    gtk_widget_set_sensitive(band.copy, !shown.clipboard.empty());
    gtk_widget_show(band.frame);
}

// The widgets keep their old texts while hidden, and the next showSummaryBand replaces them before
// the frame appears.
void hideSummaryBand(summaryBandWidgets& band) {
    gtk_widget_hide(band.frame);
    band.clipboard.clear();
}
