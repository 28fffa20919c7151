// The summary band above the Run page's result list: the best pair or assay of the last listing with its
// oligos, product, verdict in colour and marked amplicon, and a Copy button for the oligos' names and
// sequences.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "desk/summary_band.h"

// The band's widgets and what Copy puts on the clipboard.
struct summaryBandWidgets {
    GtkWidget* frame = nullptr;
    GtkWidget* heading = nullptr;
    GtkWidget* copy = nullptr;
    GtkWidget* product = nullptr;
    GtkWidget* oligos = nullptr;
    GtkWidget* verdict = nullptr;
    GtkWidget* ampliconRow = nullptr;
    GtkWidget* amplicon = nullptr;
    std::string clipboard;
};

// Builds the band, hidden until a listing shows it; the page packs band.frame.
void buildSummaryBand(summaryBandWidgets& band);
// Shows the listing's band in the widgets.
void showSummaryBand(summaryBandWidgets& band, const summaryBand& shown);
// Hides the band while no listing stands.
void hideSummaryBand(summaryBandWidgets& band);
