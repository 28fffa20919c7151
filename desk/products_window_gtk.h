// The window that lists a pair's predicted products or a primer's binding sites, opened from the result list.
#pragma once

#include <gtk/gtk.h>

#include "desk/product_rows.h"

// Opens a window over parent that shows the listing: its note, then its rows under its headings.
void showProductsWindow(GtkWidget* parent, const productsListing& listing);
