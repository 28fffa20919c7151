// The plot page's canvas: replays the shapes of the plot page with GDK's drawing calls.
#include "desk/plots/plot_canvas_gtk.h"

#include <iostream>
#include <string>
#include <type_traits>
#include <variant>

#include "core/config/setting_keys.h"
#include "core/config/setting_loader.h"
#include "desk/plots/plot_page.h"
#include "desk/plots/plot_titles.h"

namespace {

// GDK's side of one expose: where and with what the shapes are drawn.
struct gdkCanvas {
    GdkWindow* window = nullptr;
    GdkColormap* colormap = nullptr;
    GdkGC* gc = nullptr;
    GdkFont* font = nullptr;
    GdkPixmap* separator = nullptr;
};

// Allocates the colour in the system colormap and makes it the foreground of every following call.
void useColor(gdkCanvas& target, const canvasColor& color) {
    GdkColor allocated{0, color.red, color.green, color.blue};
    if (!gdk_colormap_alloc_color(target.colormap, &allocated, FALSE, TRUE))
        g_log(nullptr, G_LOG_LEVEL_ERROR, "couldn't allocate color");
    gdk_gc_set_foreground(target.gc, &allocated);
}

// The font of the plot texts; when the set one cannot be loaded, the canvas's own font, so texts are
// still drawn. Told once on standard error.
GdkFont* plotFont(GtkWidget* widget) {
    const std::string name = cio[settingKey::PLOT_FONT];
    if (GdkFont* font = gdk_font_load(name.c_str()))
        return font;
    static bool told = false;
    if (!told)
        std::cerr << "plot font '" << name << "' cannot be loaded; the plots use the default font"
                  << std::endl;
    told = true;
    return gdk_font_from_description(gtk_widget_get_style(widget)->font_desc);
}

void replay(gdkCanvas& target, const plotShape& shape) {
    std::visit(
        [&target](const auto& s) {
            using Shape = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<Shape, lineShape>) {
                useColor(target, s.color);
                gdk_draw_line(target.window, target.gc, s.x1, s.y1, s.x2, s.y2);
            } else if constexpr (std::is_same_v<Shape, filledRectShape>) {
                useColor(target, s.color);
                gdk_draw_rectangle(target.window, target.gc, TRUE, s.x, s.y, s.width, s.height);
            } else if constexpr (std::is_same_v<Shape, textShape>) {
                useColor(target, s.color);
                if (target.font)
                    gdk_draw_string(target.window, target.font, target.gc, s.x, s.baseline, s.text.c_str());
            } else {
                gdk_draw_pixmap(target.window, target.gc, target.separator, s.sourceX, s.sourceY, s.targetX,
                                s.targetY, s.width, s.height);
            }
        },
        shape);
}

} // namespace

gboolean expose_event_callback(GtkWidget* widget, GdkEventExpose*, gpointer data) {
    const plotCanvasPage& page = *static_cast<plotCanvasPage*>(data);
    if (page.set->right.empty())
        return FALSE;
    gdkCanvas target;
    target.font = plotFont(widget);
    DrawingContext context;
    // Texts are kept apart by the size they have in the font they are drawn in.
    if (GdkFont* font = target.font) {
        context.metrics.width = [font](const std::string& text) {
            return gdk_string_width(font, text.c_str());
        };
        context.metrics.ascent = font->ascent;
        context.metrics.descent = font->descent;
    }
    drawPlotPage(context, *page.set, *page.plots,
                 plotValueName(page.drawMode->modes, page.plots->directions.valueKey), loadPlotLayout(cio),
                 widget->allocation.width, widget->allocation.height, page.separator != nullptr, page.contig);
    target.window = widget->window;
    target.colormap = gdk_colormap_get_system();
    target.gc = gdk_gc_new(target.window);
    target.separator = page.separator;
    for (const plotShape& shape : context.shapes)
        replay(target, shape);
    if (target.font)
        gdk_font_unref(target.font);
    g_object_unref(target.gc);
    return TRUE;
}

bool takePlotEntries(plotCanvasPage& page) {
    const bool taken = page.entries.accept(gtk_entry_get_text(GTK_ENTRY(page.xEntry)),
                                           gtk_entry_get_text(GTK_ENTRY(page.yEntry)));
    gtk_label_set_text(GTK_LABEL(page.message), page.entries.message().c_str());
    if (!taken)
        std::cerr << page.entries.message() << std::endl;
    return taken;
}

gboolean redrawCanvas(GtkWidget*, GdkEventButton*, gpointer data) {
    plotCanvasPage& page = *static_cast<plotCanvasPage*>(data);
    if (!takePlotEntries(page))
        return TRUE;
    *page.plots = evalPlots(*page.set, page.entries.x(), page.entries.y(), page.drawMode->getModeCommand());
    gtk_widget_queue_draw_area(page.canvas, 0, 0, 1000, 1000);
    return TRUE;
}
