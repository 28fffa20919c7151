// The result list of the "Run" page: four titled sections of primers and pairs, single primers with hit bars.
#pragma once

#include <gtk/gtk.h>

#include "core/pipeline/run_settings.h"
#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"

// The settings of the run whose result the list shows next: its product ranking and its export file.
void listRunSettings(const RunSettings& run);
// Takes every primer's score and per-base values under the chosen sort and hit-bar modes, refills clist
// with the four sections and writes the same rows as text tables to standard output.
void displayResultInClist(primerSet& set, fastaLoader& contig);
// Resort's press handler: lists the last run again under the modes now chosen, without a new run.
gboolean resortList(GtkWidget* widget, GdkEventButton* event, gpointer data);
