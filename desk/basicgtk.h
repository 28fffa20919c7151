// The windowed program's widgets and the last run's primers, built and owned by main; each page gets the ones
// it works on through its own struct, handed to its handlers at creation.
#pragma once

#include <gtk/gtk.h>

#include "core/config/setting_loader.h"
#include "core/sequence/primer_data.h"
#include "desk/img_button_gtk.h"

// The last run's primers: the result list and the plots point into it until Run empties it.
extern primerSet pmrSet;
// The Primer3 constraints file while the "Primer3 Config" page shows it.
extern settingLoader cio2;

// Main window.
extern GtkWidget *TheWindow, *notebook, *clist, *canvas, *scroller, *canvasscroller;

// Toolbars, their handle boxes and the boxes of the first two pages.
extern GtkWidget *toolbar, *handlebox, *toolbarPRIMER3, *handleboxPRIMER3, *toolbarBLAST, *handleboxBLAST;
extern GtkWidget *resToolbar, *resHandleBox, *canvasToolbar, *canvasHandleBox, *resbox, *canvasbox;

// The run inputs and the plot ranges.
extern GtkWidget *entrySNP, *entryBLAST, *spinSNPLOC, *spinGarantee, *canvasXentry, *canvasYentry;

// The icons before the four run inputs: image, mask, image widget, event box.
extern GdkPixmap *iconSNPPath, *iconSNPLoc, *iconBlastPath, *iconGarantee;
extern GdkBitmap *maskSNPPath, *maskSNPLoc, *maskBlastPath, *maskGarantee;
extern GtkWidget *iconwSNPPath, *iconwSNPLoc, *iconwBlastPath, *iconwGarantee;
extern GtkWidget *buttonSNPPath, *buttonSNPLoc, *buttonBlastPath, *buttonGarantee;

// Toolbar buttons and image labels.
extern ImgButton btnFire, btnPref, btnPr3Pref, btnHelp, btnEnd, btnResort, btnRedraw;
extern ImgButton tagSortSelect, tagHitbarSelect, tagScoreSelect2, tagXaxis, tagYaxis;

// The separator image of the plot page.
extern GdkPixmap* SepImg;
extern GdkBitmap* maskSepImg;

// The main window's "destroy": tells the progress process to end and leaves the main loop.
void app_destroy(GtkWidget* widget, gpointer data);
