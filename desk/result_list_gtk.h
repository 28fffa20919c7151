// The result list of the "Run" page: four titled sections of primers and pairs, single primers with hit bars,
// and the design's genotyping assays.
#pragma once

#include <gtk/gtk.h>

#include "core/design/run_settings.h"
#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"
#include "desk/mode_selector_gtk.h"
#include "desk/result_rows.h"
#include "desk/summary_band_gtk.h"

// What the list works on: the list itself and the line above it that says what the hit bars' colours mean,
// the window its dialogs belong to, the sort and hit-bar mode
// selectors, and the last run's primers, contig and settings, which Resort lists again as that run was set
// up (its product ranking and export file), whatever the settings pages changed since; and the summary band
// above them, which each listing fills.
struct resultListPage {
    GtkWidget* list = nullptr;
    GtkWidget* legend = nullptr;
    GtkWidget* window = nullptr;
    modeSelector* sortMode = nullptr;
    modeSelector* hitbarMode = nullptr;
    primerSet* set = nullptr;
    fastaLoader* contig = nullptr;
    RunSettings listedRun;
    summaryBandWidgets* band = nullptr;
};

// Shows listed rows in the page's list (the four sections, single primers with hit bars), their best pair
// or assay in the summary band, and an export failure in a dialog over the page's window.
resultListView resultListViewOf(const resultListPage& page);
// Takes every primer's score and per-base values of the page's set under the chosen sort and hit-bar modes,
// refills the list with the four sections and writes the same rows as text tables to standard output.
void displayResultInClist(const resultListPage& page);
// A double click or Enter on a pair's row opens the window of its predicted products, on a single primer's
// row the window of its binding sites, on an assay's row the window of its combinations' products.
void connectProductsWindow(resultListPage& page);
// Resort's press handler (data: the resultListPage): lists the last run again under the modes now chosen,
// without a new run.
gboolean resortList(GtkWidget* widget, GdkEventButton* event, gpointer data);
