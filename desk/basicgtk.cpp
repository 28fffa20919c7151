// Entry of quorlen-desk: splits into the window and the progress process, and builds the main window.
#include "desk/basicgtk.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>

#include "core/config/file_names.h"
#include "core/config/setting_keys.h"
#include "core/config/setting_loader.h"
#include "core/design/primer3_edit_check.h"
#include "core/design/setting_edit_check.h"
#include "core/text/int_conversion.h"
#include "core/text/line_streams.h"
#include "core/text/program_help.h"
#include "core/text/progress_hook.h"
#include "desk/conf_editor_gtk.h"
#include "desk/help_dialog_gtk.h"
#include "desk/instance_lock.h"
#include "desk/log_page_gtk.h"
#include "desk/mode_selector_gtk.h"
#include "desk/plots/plot_canvas_gtk.h"
#include "desk/plots/plot_eval.h"
#include "desk/progress_channel.h"
#include "desk/progress_window_gtk.h"
#include "desk/result_list_gtk.h"
#include "desk/run_control_gtk.h"
#include "desk/setting_tips.h"
#include "desk/toolbar_gtk.h"
#include "desk/unsaved_edits_gtk.h"

primerSet pmrSet;
settingLoader cio2("");
GtkWidget *TheWindow, *notebook, *clist, *canvas, *scroller, *canvasscroller;
GtkWidget *toolbar, *handlebox, *toolbarPRIMER3, *handleboxPRIMER3, *toolbarBLAST, *handleboxBLAST;
GtkWidget *resToolbar, *resHandleBox, *canvasToolbar, *canvasHandleBox, *resbox, *canvasbox;
GtkWidget *entrySNP, *entryBLAST, *spinSNPLOC, *spinGarantee, *canvasXentry, *canvasYentry;
GdkPixmap *iconSNPPath, *iconSNPLoc, *iconBlastPath, *iconGarantee;
GdkBitmap *maskSNPPath, *maskSNPLoc, *maskBlastPath, *maskGarantee;
GtkWidget *iconwSNPPath, *iconwSNPLoc, *iconwBlastPath, *iconwGarantee;
GtkWidget *buttonSNPPath, *buttonSNPLoc, *buttonBlastPath, *buttonGarantee;
ImgButton btnFire, btnPref, btnPr3Pref, btnHelp, btnEnd, btnResort, btnRedraw;
ImgButton tagSortSelect, tagHitbarSelect, tagScoreSelect2, tagXaxis, tagYaxis;
GdkPixmap* SepImg;
GdkBitmap* maskSepImg;

namespace {

using namespace settingKey;

// What each page's handlers work on, handed to them at creation; filled as the window is built, before
// any handler can run.
helpDialogPage helpPage;
// These structs live as long as the program because their addresses are handed to GTK as handler
// data. A local one would leave the handlers with a dangling pointer once the build function
// returns.
resultListPage resultPage;
summaryBandWidgets bestBand;
plotCanvasPage plotPage;
runControlPage runPage;
logPage logView;

// Toolbars take their spacing and flat buttons from the theme in GTK 2.
const char* const TOOLBAR_STYLE = "style \"quorlen-toolbar\" {\n"
                                  "  GtkToolbar::space-size = 5\n"
                                  "  GtkToolbar::button-relief = GTK_RELIEF_NONE\n"
                                  "}\n"
                                  "class \"GtkToolbar\" style \"quorlen-toolbar\"\n";

// Returns a copy. A caller that takes c_str() of the result may use it only within the same
// expression, as the temporary string ends with it.
std::string setting(const char* key) {
    return cio[key];
}

int numberSetting(const char* key) {
    return intOf(cio[key]);
}

void appendItem(GtkWidget* bar, GtkWidget* item, const char* tooltip) {
    gtk_toolbar_append_widget(GTK_TOOLBAR(bar), item, tooltip, "Private");
}

GtkWidget* settingEntry(const char* key) {
    GtkWidget* entry = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(entry), setting(key).c_str());
    return entry;
}

// An input's icon: like an image button without a handler, kept in the icon's own globals.
GtkWidget* entryIcon(const char* key, GdkColor* transparent, GdkPixmap*& icon, GdkBitmap*& mask,
                     GtkWidget*& iconWidget, GtkWidget*& eventBox) {
    // The pixmap, mask, image and event box go out through the reference parameters into the
    // caller's globals; the returned event box is the same one, ready for the toolbar. A GtkImage
    // has no window of its own, so the event box around it is what could receive clicks.
    XpmImage loaded = loadXpmImage(setting(key), transparent);
    icon = loaded.pixmap;
    mask = loaded.bitmap;
    iconWidget = loaded.image;
    eventBox = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(eventBox), iconWidget);
    return eventBox;
}

// The colour belongs to the window's style and is only borrowed. TheWindow must exist before the
// first call, which is why the window is created before any toolbar that asks for this.
GdkColor* windowBackground() {
    return &gtk_widget_get_style(TheWindow)->bg[GTK_STATE_NORMAL];
}

bool mayClose() {
    return mayCloseWindow(TheWindow, {&confGeneral, &confPrimer3});
}

// End closes the program exactly as closing the window does, asking first about unsaved settings.
gboolean buttonEnd_Clicked(GtkWidget*, GdkEventButton*, gpointer) {
    // gtk_widget_destroy sends no "delete-event", so app_delete does not run on this path and the
    // question has to be asked here. The "destroy" signal still follows and ends the main loop
    // through app_destroy, which also clears TheWindow; the null check relies on that.
    if (TheWindow && mayClose())
        gtk_widget_destroy(TheWindow);
    return TRUE;
}

// Closing the window: TRUE keeps it.
gboolean app_delete(GtkWidget*, GdkEvent*, gpointer) {
    // When closing is allowed this gives FALSE, and GTK's default handling then destroys the
    // window, which leads to app_destroy.
    return !mayClose();
}

void buildResultPage() {
    GtkWidget* legend = gtk_label_new("");
    gtk_label_set_selectable(GTK_LABEL(legend), TRUE);
    gtk_misc_set_alignment(GTK_MISC(legend), 0, 0.5);
    // clist and TheWindow are copied as they are now, so both must have been created before this
    // page is built. The selectors, the primer set and the band go in by address and may be filled
    // later.
    resultPage = {clist,   legend, TheWindow,     &modeSelSort, &modeSelHitbar,
                  &pmrSet, &fasta, RunSettings(), &bestBand};
    buildSummaryBand(bestBand);
    connectProductsWindow(resultPage);
    resbox = gtk_vbox_new(FALSE, 5);
    resHandleBox = newToolbar(resToolbar);
    // The null handler makes this image a mere label for the selector that follows it; btnResort
    // below is the one item in this toolbar created with a click handler and its data.
    appendItem(resToolbar, tagSortSelect.create(setting(LABEL_SORTING), nullptr, nullptr, nullptr), "Resort");
    appendItem(resToolbar, modeSelSort.create(setting(SORT_MODE_SELECT)), "select sort mode");
    appendItem(resToolbar, tagHitbarSelect.create(setting(LABEL_HITBAR), nullptr, nullptr, nullptr),
               "Resort");
    appendItem(resToolbar, modeSelHitbar.create(setting(HITBAR_MODE_SELECT)), "select hitbar mode");
    appendItem(resToolbar, btnResort.create(setting(BUTTON_RESORT), nullptr, resortList, &resultPage),
               "Resort");
    scroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_AUTOMATIC, GTK_POLICY_ALWAYS);
    // A GtkCList scrolls by itself and goes straight into the scrolled window, which keeps its
    // column titles in place. The plot page's drawing area cannot, and needs a viewport.
    gtk_container_add(GTK_CONTAINER(scroller), clist);
    // A failed run's note goes over the summary band and the list, both of which show the run before.
    gtk_box_pack_start(GTK_BOX(resbox), createResultNote(runPage), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(resbox), bestBand.frame, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(resbox), resHandleBox, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(resbox), legend, FALSE, FALSE, 0);
    // Only the list is packed to expand, so extra window height goes to it while the note, band,
    // toolbar and legend keep their own height.
    gtk_box_pack_end(GTK_BOX(resbox), scroller, TRUE, TRUE, 0);
}

void buildPlotPage() {
    canvasbox = gtk_vbox_new(FALSE, 5);
    canvasHandleBox = newToolbar(canvasToolbar);
    appendItem(canvasToolbar, tagScoreSelect2.create(setting(LABEL_SCORING), nullptr, nullptr, nullptr), "");
    appendItem(canvasToolbar, modeSelDrawSeq.create(setting(HITBAR_MODE_SELECT)), "select canvas mode");
    // The ranges come from the same two settings that fill the entries below, so the first plot is
    // drawn over the ranges the entries show. Changing one source without the other would make
    // them disagree until a redraw.
    drawdirs.xRanges = parseRange(setting(PLOT_DEFAULT_X_ENTRY));
    drawdirs.yRanges = parseRange(setting(PLOT_DEFAULT_Y_ENTRY));
    drawdirs.mode = DEFAULT_MODE_NAME;
    appendItem(canvasToolbar, tagXaxis.create(setting(LABEL_X_AXIS), nullptr, nullptr, nullptr), "");
    canvasXentry = settingEntry(PLOT_DEFAULT_X_ENTRY);
    appendItem(canvasToolbar, canvasXentry, "canvasXentry");
    appendItem(canvasToolbar, tagYaxis.create(setting(LABEL_Y_AXIS), nullptr, nullptr, nullptr), "");
    canvasYentry = settingEntry(PLOT_DEFAULT_Y_ENTRY);
    appendItem(canvasToolbar, canvasYentry, "canvasYentry");
    plotPage.xEntry = canvasXentry;
    plotPage.yEntry = canvasYentry;
    plotPage.entries.start(setting(PLOT_DEFAULT_X_ENTRY), setting(PLOT_DEFAULT_Y_ENTRY));
    // One line under the toolbar; empty until an entry is refused.
    plotPage.message = gtk_label_new("");
    gtk_misc_set_alignment(GTK_MISC(plotPage.message), 0, 0.5);
    plotPage.drawMode = &modeSelDrawSeq;
    plotPage.set = &pmrSet;
    plotPage.contig = &fasta;
    plotPage.plots = &lastPlots;
    // The button gets the address of plotPage, whose canvas is set only a few lines further on and
    // whose separator comes later still. That works because the handler reads the struct when it
    // is clicked, not now.
    appendItem(canvasToolbar, btnRedraw.create(setting(BUTTON_RESORT), nullptr, redrawCanvas, &plotPage),
               "Redraw");

    canvas = gtk_drawing_area_new();
    plotPage.canvas = canvas;
    // The drawing area has no natural size. The fixed request of 1000 by 1000 pixels gives the
    // scrolled window something to scroll over when the main window is smaller.
    gtk_widget_set_size_request(canvas, 1000, 1000);
    canvasscroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(canvasscroller), GTK_POLICY_AUTOMATIC,
                                   GTK_POLICY_ALWAYS);
    gtk_scrolled_window_add_with_viewport(GTK_SCROLLED_WINDOW(canvasscroller), canvas);
    gtk_box_pack_start(GTK_BOX(canvasbox), canvasHandleBox, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(canvasbox), plotPage.message, FALSE, FALSE, 0);
    gtk_box_pack_end(GTK_BOX(canvasbox), canvasscroller, TRUE, TRUE, 0);
}

void appendPage(GtkWidget* page, const char* tab) {
    gtk_notebook_append_page(GTK_NOTEBOOK(notebook), page, gtk_label_new(tab));
}

// Creates the entries that buildMainToolbar later copies into runPage, so it has to run first, as
// does buildBlastToolbar.
void buildPrimer3Toolbar() {
    handleboxPRIMER3 = newToolbar(toolbarPRIMER3);
    gtk_toolbar_append_space(GTK_TOOLBAR(toolbarPRIMER3));
    GdkColor* background = windowBackground();
    appendItem(toolbarPRIMER3,
               entryIcon(LABEL_SNP_PATH, background, iconSNPPath, maskSNPPath, iconwSNPPath, buttonSNPPath),
               "");
    entrySNP = settingEntry(SNP_CONTIG_PATH);
    appendItem(toolbarPRIMER3, entrySNP, "SNP entry!");
    appendItem(toolbarPRIMER3,
               entryIcon(LABEL_SNP_LOC, background, iconSNPLoc, maskSNPLoc, iconwSNPLoc, buttonSNPLoc), "");
    // Despite its name this is a plain text entry, as is spinGarantee below: the widget itself
    // does not hold the input to a number or a range.
    spinSNPLOC = settingEntry(SNP_LOC);
    appendItem(toolbarPRIMER3, spinSNPLOC, "SNP loc!!");
    appendItem(
        toolbarPRIMER3,
        entryIcon(LABEL_GARANTEE, background, iconGarantee, maskGarantee, iconwGarantee, buttonGarantee), "");
    spinGarantee = settingEntry(GARANTEE_SIZE);
    appendItem(toolbarPRIMER3, spinGarantee, "SNP Garantee!!");
}

void buildBlastToolbar() {
    handleboxBLAST = newToolbar(toolbarBLAST);
    gtk_toolbar_append_space(GTK_TOOLBAR(toolbarBLAST));
    appendItem(toolbarBLAST,
               entryIcon(LABEL_BLAST_PATH, windowBackground(), iconBlastPath, maskBlastPath, iconwBlastPath,
                         buttonBlastPath),
               "");
    entryBLAST = settingEntry(BLAST_CONTIG_FILENAME);
    appendItem(toolbarBLAST, entryBLAST, "BLAST entry!!");
}

void buildMainToolbar() {
    // The widget pointers are copied by value, so TheWindow, the notebook and the entries of both
    // input toolbars must exist by now; built in another order, runPage would keep null pointers.
    // The pages and editors go in by address, so the editors may still be empty and are created
    // afterwards.
    runPage.window = TheWindow;
    runPage.notebook = notebook;
    runPage.snpEntry = entrySNP;
    runPage.locationEntry = spinSNPLOC;
    runPage.marginEntry = spinGarantee;
    runPage.blastEntry = entryBLAST;
    runPage.results = &resultPage;
    runPage.plots = &plotPage;
    runPage.log = &logView;
    runPage.general = &confGeneral;
    runPage.primer3 = &confPrimer3;
    helpPage.parent = TheWindow;
    handlebox = newToolbar(toolbar);
    GdkColor* background = windowBackground();
    appendItem(toolbar, btnFire.create(setting(BUTTON_RUN), background, buttonRun_Clicked, &runPage), "Run!");
    appendItem(toolbar, btnPref.create(setting(BUTTON_PREF), background, buttonPref_Clicked, &runPage),
               "Settings!");
    appendItem(toolbar,
               btnPr3Pref.create(setting(BUTTON_PR3PREF), background, buttonPr3Pref_Clicked, &runPage), "");
    appendItem(toolbar, btnHelp.create(setting(BUTTON_HELP), background, buttonHelp_Clicked, &helpPage), "");
    // End takes no handler data because buttonEnd_Clicked works on the global TheWindow.
    appendItem(toolbar, btnEnd.create(setting(BUTTON_END), background, buttonEnd_Clicked, nullptr), "");
}

void loadSeparatorImage() {
    const std::string file = setting(PLOT_SEPERATOR_IMG);
    // Cleared first, so a load that fails leaves the mask null along with the image.
    maskSepImg = nullptr;
    // With no window given, the colormap is what tells GDK the depth of the pixmap; one of the two
    // must be present. A file that cannot be read gives null, which is reported and does not stop
    // the program.
    SepImg = gdk_pixmap_colormap_create_from_xpm(nullptr, gdk_colormap_get_system(), &maskSepImg, nullptr,
                                                 file.c_str());
    if (SepImg)
        std::cerr << "sep img " << file << " built" << std::endl;
    else
        std::cerr << "sep img not built" << std::endl;
}

int runWindowProcess(int argc, char** argv) {
    // gtk_init takes the GTK options it knows out of argc and argv, so pd_loadSetting sees only
    // what is left. Swapping the two calls would hand it options meant for GTK. The settings must
    // in turn be loaded before the first widget is built, as sizes, images and entry texts come
    // from them.
    gtk_init(&argc, &argv);
    pd_loadSetting(argc, argv);
    // Outside a run too, the core's notices reach the progress window.
    installRunHooks(deskRunHooks());
    gtk_rc_parse_string(TOOLBAR_STYLE);

    SHOWPROGRESS("init: Creating Maing Window");
    // The window comes before everything else: the pages store its pointer, the toolbars take
    // their background colour from its style and the editors use it as the parent of their
    // dialogs.
    TheWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(TheWindow), numberSetting(GUI_WIDTH), numberSetting(GUI_HEIGHT));
    GtkWidget* mainBox = gtk_vbox_new(FALSE, 5);

    SHOWPROGRESS("init: Creating Result List");
    const char* titles[] = {"Score", "Sequence", "Hit"};
    // GTK 2 declares the titles as non-const but copies their text, so the cast does no harm and
    // the array may be local.
    clist = gtk_clist_new_with_titles(3, const_cast<gchar**>(titles));

    SHOWPROGRESS("init: Creating Notebook");
    notebook = gtk_notebook_new();
    gtk_notebook_set_tab_pos(GTK_NOTEBOOK(notebook), GTK_POS_TOP);
    // Page order is tab order: Run is page 0, the plots 1, General Config 2, Primer3 Config 3 and
    // Log 4. Code that switches pages by number depends on it.
    buildResultPage();
    appendPage(resbox, "Run");
    buildPlotPage();
    appendPage(canvasbox, "Primer 5'/3' Plots");

    SHOWPROGRESS("init: Creating Primer3 Toolbar");
    buildPrimer3Toolbar();
    SHOWPROGRESS("init: Creating BLAST Toolbar");
    buildBlastToolbar();
    SHOWPROGRESS("init: Creating Main Toolbar");
    buildMainToolbar();

    SHOWPROGRESS("init: Creating General Conf Editor");
    // This page edits cio itself, the store that setting() reads, while the Primer3 page below has
    // a store of its own in cio2. The two also differ in the separator passed on, "_" here and "|"
    // there, and in the check for edited values.
    appendPage(confGeneral.create(TheWindow, &cio, setting(BUTTON_SAVE), setting(BUTTON_FILE), "quorlen.conf",
                                  "_", settingEditProblem, settingTip),
               "General Config");
    SHOWPROGRESS("init: Creating Primer3 Conf Editor");
    // The file name is itself a setting. If it is empty, AdvConfEditor::loadConfig returns at once
    // and the page opens with an empty tree.
    appendPage(confPrimer3.create(TheWindow, &cio2, setting(BUTTON_SAVE), setting(BUTTON_FILE),
                                  setting(PRIMER3_CONSTRAINTS), "|", primer3EditProblem),
               "Primer3 Config");
    appendPage(createLogPage(logView), "Log");
    // Needs runPage with its entries and editors filled in, so it cannot move above
    // buildMainToolbar.
    connectInputsToSettings(runPage);

    gtk_box_pack_start(GTK_BOX(mainBox), handlebox, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(mainBox), handleboxPRIMER3, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(mainBox), handleboxBLAST, FALSE, FALSE, 0);
    gtk_box_pack_end(GTK_BOX(mainBox), notebook, TRUE, TRUE, 0);

    SHOWPROGRESS("init: Applying GUI settings");
    // The columns follow the titles above: 0 is Score, 1 Sequence and 2 Hit.
    gtk_clist_set_column_width(GTK_CLIST(clist), 0, numberSetting(RESULT_COL_1_WIDTH));
    gtk_clist_set_column_width(GTK_CLIST(clist), 1, numberSetting(RESULT_COL_2_WIDTH));
    gtk_clist_set_column_width(GTK_CLIST(clist), 2, numberSetting(RESULT_COL_3_WIDTH));

    gtk_container_add(GTK_CONTAINER(TheWindow), mainBox);
    gtk_widget_show_all(TheWindow);
    g_signal_connect(G_OBJECT(canvas), "expose_event", G_CALLBACK(expose_event_callback), &plotPage);
    loadSeparatorImage();
    // SepImg is null when the image did not load. The expose handler already holds the address of
    // plotPage, so it finds the value set here.
    plotPage.separator = SepImg;
    // The two signals divide the work: "delete-event" asks and can keep the window, while
    // "destroy" comes once the window is really going and ends the program. Destroying the window
    // from the End button raises only the second.
    g_signal_connect(G_OBJECT(TheWindow), "delete-event", G_CALLBACK(app_delete), nullptr);
    g_signal_connect(G_OBJECT(TheWindow), "destroy", G_CALLBACK(app_destroy), nullptr);
    gtk_widget_show(clist);
    gtk_widget_show(TheWindow);

    SHOWPROGRESS("init: Done");
    SHOWPROGRESS("Enter gtk_main()");
    // Returns only after app_destroy has called gtk_main_quit; the process then ends with status
    // 0.
    gtk_main();
    return 0;
}

const std::string USAGE =
    std::string(
        "usage: quorlen-desk [CONTIG [DATABASE [POSITION]]] [-KEY VALUE ...] [GTK options]\n"
        "The desktop program: shows the run's inputs, runs the design and lists the ranked primers and\n"
        "pairs with their hit bars and plots, with a progress window while a run is under way. Run it in a\n"
        "Quorlen working directory (one quorlen-desk at a time there): its settings are that directory's\n") +
    fileName::SETTINGS +
    ", which its General Config page edits; the values and -KEY VALUE pairs set them for\n"
    "this session as quorlen-cli's do.\n";

} // namespace

void app_destroy(GtkWidget*, gpointer) {
    // Cleared at once, so a late End click does not touch a destroyed window.
    TheWindow = nullptr;
    setRunState(runState::QUIT);
    gtk_main_quit();
}

int main(int argc, char** argv) {
    writeWholeLines();
    // Answered before the lock is taken and before GTK starts, so help and version work beside a
    // running desk and without a display. The list skips argv[0].
    if (answeredHelpOrVersion(std::vector<std::string>(argv + 1, argv + argc), "quorlen-desk", USAGE,
                              std::cout))
        return 0;
    std::string lockError;
    // Taken before the fork and before any window, so a second desk in the same directory ends
    // with status 1 and a message on the error stream.
    if (!lockWorkingDirectory(lockError)) {
        std::cerr << "quorlen-desk: " << lockError << std::endl;
        return 1;
    }
    // Opened before the fork so that both processes inherit the same channel; opened later, each
    // would have one of its own.
    openProgressChannel();
    // The fork copies unwritten stream buffers too. Without the flushes, text still waiting here
    // could be printed once by each process.
    std::cout.flush();
    std::cerr.flush();
    // The child becomes the progress process and the parent goes on as the window. gtk_init for
    // the window runs only after this point, because two processes must not share one connection
    // to the display.
    if (fork() == 0)
        return runProgressProcess(argc, argv);
    return runWindowProcess(argc, argv);
}
