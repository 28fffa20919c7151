// The progress process: a hidden popup with a message log above a progress bar, following the window
// process through the progress files every 200 ms.
#include "desk/progress_window_gtk.h"

#include <iostream>
#include <unistd.h>

#include "core/text/whole_line.h"
#include "desk/progress_channel.h"

_ProgressData* pdata = nullptr;
GtkWidget* progress_msg_text = nullptr;
GtkWidget* msgcroller = nullptr;

namespace {

const guint TICK_MILLISECONDS = 200;
// The log keeps about this many characters: past the limit its oldest part goes.
const gint LOG_LIMIT = 10000;
const gint LOG_TRIM = 9000;
// The process that forked this one. Once it is gone without saying "quit" (killed, crashed) nobody will
// say it, and this process would hold the working directory's lock for ever.
pid_t windowProcess = 0;

GtkTextTag* messageColours(GtkTextBuffer* buffer) {
    static GtkTextTag* tag = nullptr;
    if (!tag) {
        GdkColor blue = {0, 0, 0, 65336};
        GdkColor paleGrey = {0, 65281, 65281, 65281};
        tag = gtk_text_buffer_create_tag(buffer, nullptr, "foreground-gdk", &blue, "background-gdk",
                                         &paleGrey, nullptr);
    }
    return tag;
}

// A mark that stays at the end of the log as text is added, to keep the newest message in view.
GtkTextMark* logEnd(GtkTextBuffer* buffer) {
    static GtkTextMark* mark = nullptr;
    if (!mark) {
        GtkTextIter end;
        gtk_text_buffer_get_end_iter(buffer, &end);
        mark = gtk_text_buffer_create_mark(buffer, nullptr, &end, FALSE);
    }
    return mark;
}

void destroyProgressWindow(GtkWidget* widget, gpointer data) {
    destroy_progress(widget, static_cast<_ProgressData*>(data));
}

} // namespace

int runProgressProcess(int argc, char** argv) {
    windowProcess = getppid();
    gtk_init(&argc, &argv);
    pdata = static_cast<_ProgressData*>(g_malloc(sizeof(_ProgressData)));

    pdata->window = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_set_position(GTK_WINDOW(pdata->window), GTK_WIN_POS_CENTER);
    gtk_window_set_title(GTK_WINDOW(pdata->window), "GtkProgressBar");
    gtk_container_set_border_width(GTK_CONTAINER(pdata->window), 0);
    g_signal_connect(G_OBJECT(pdata->window), "destroy", G_CALLBACK(destroyProgressWindow), pdata);

    GtkWidget* box = gtk_vbox_new(FALSE, 5);
    gtk_container_set_border_width(GTK_CONTAINER(box), 10);
    gtk_container_add(GTK_CONTAINER(pdata->window), box);

    progress_msg_text = gtk_text_view_new();
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(progress_msg_text), GTK_WRAP_WORD);
    gtk_text_view_set_editable(GTK_TEXT_VIEW(progress_msg_text), FALSE);
    msgcroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(msgcroller), GTK_POLICY_AUTOMATIC, GTK_POLICY_ALWAYS);
    gtk_container_add(GTK_CONTAINER(msgcroller), progress_msg_text);

    GtkObject* range = gtk_adjustment_new(0, 1, PROGRESS_SCALE, 0, 0, 0);
    pdata->bar = gtk_progress_bar_new_with_adjustment(GTK_ADJUSTMENT(range));
    gtk_progress_set_format_string(GTK_PROGRESS(pdata->bar), "%v from [%l-%u] (=%p%%)");
    gtk_progress_set_show_text(GTK_PROGRESS(pdata->bar), TRUE);

    gtk_box_pack_start(GTK_BOX(box), msgcroller, TRUE, TRUE, 5);
    gtk_box_pack_start(GTK_BOX(box), pdata->bar, FALSE, FALSE, 5);

    pdata->timer = g_timeout_add(TICK_MILLISECONDS, progress_timeout, pdata->bar);
    gtk_window_set_default_size(GTK_WINDOW(pdata->window), 500, 200);
    gtk_widget_show_all(box);
    gtk_widget_hide(pdata->window);

    gtk_main();
    return 0;
}

gboolean progress_timeout(gpointer bar) {
    const std::string state = readRunState(pio);
    if (state == runState::QUIT || getppid() != windowProcess) {
        destroy_progress(nullptr, pdata);
        return TRUE;
    }
    if (state == runState::RUNNING) {
        FlushProgressMsg();
        gtk_widget_show(pdata->window);
        gtk_window_set_position(GTK_WINDOW(pdata->window), GTK_WIN_POS_CENTER);
        gtk_progress_set_value(GTK_PROGRESS(bar), progressBarValue(server_progress_get()));
    } else if (pdata->window) {
        gtk_widget_hide(pdata->window);
    }
    return TRUE;
}

void FlushProgressMsg() {
    for (const std::string& line : takeProgressMessages(pio))
        showProgressMsg(line);
}

void showProgressMsg(std::string line) {
    // Messages go at the end, never at the cursor: a click in the log must not move where they land,
    // nor may a new message undo what the user selected there.
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(progress_msg_text));
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    gtk_text_buffer_insert_with_tags(buffer, &end, line.c_str(), -1, messageColours(buffer), nullptr);

    const gint length = gtk_text_buffer_get_char_count(buffer);
    writeWholeLine(std::cerr, "length of " + std::to_string(length));
    if (length > LOG_LIMIT) {
        GtkTextIter start, cut;
        gtk_text_buffer_get_start_iter(buffer, &start);
        gtk_text_buffer_get_iter_at_offset(buffer, &cut, LOG_TRIM);
        gtk_text_buffer_delete(buffer, &start, &cut);
    }
    gtk_text_view_scroll_mark_onscreen(GTK_TEXT_VIEW(progress_msg_text), logEnd(buffer));
}

void destroy_progress(GtkWidget*, _ProgressData* data) {
    g_source_remove(data->timer);
    data->timer = 0;
    data->window = nullptr;
    g_free(data);
    pdata = nullptr;
    gtk_main_quit();
}
