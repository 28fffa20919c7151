// The window that lists a pair's predicted products, a primer's binding sites or an assay's products, opened
// from the result list.
#pragma once

#include <gtk/gtk.h>

#include "desk/product_rows.h"

// Opens a window over parent that shows the listing: its note, then its rows under its headings, heading rows
// shaded.
void showProductsWindow(GtkWidget* parent, const productsListing& listing);
