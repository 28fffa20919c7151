// Where the plot page puts its frames, separator and printed lines, read from the settings in pixels.
#include "desk/plots/plot_layout.h"

#include "core/config/setting_keys.h"
#include "core/text/int_conversion.h"
#include "core/text/text_utils.h"

namespace {

// The text is parsed as a floating-point number first and cut to an int after, so "12.7" gives 12
// and "-3.9" gives -3.
int pixels(advMap<std::string, std::string>& settings, const char* key) {
    return truncToInt(valOf(settings[key]));
}

// The braces fill plotRect by position, so the keys must keep the order x, y, width, height; all
// are plain strings, and a swapped pair would still compile. Negative sizes pass through
// unchanged.
plotRect rectOf(advMap<std::string, std::string>& settings, const char* xKey, const char* yKey,
                const char* widthKey, const char* heightKey) {
    return {pixels(settings, xKey), pixels(settings, yKey), pixels(settings, widthKey),
            pixels(settings, heightKey)};
}

} // namespace

plotLayout loadPlotLayout(advMap<std::string, std::string>& settings) {
    using namespace settingKey;
    plotLayout layout;
    layout.forward =
        rectOf(settings, PLOT_FORWARD_X, PLOT_FORWARD_Y, PLOT_FORWARD_WIDTH, PLOT_FORWARD_HEIGHT);
    layout.backward =
        rectOf(settings, PLOT_BACKWARD_X, PLOT_BACKWARD_Y, PLOT_BACKWARD_WIDTH, PLOT_BACKWARD_HEIGHT);
    layout.separator =
        rectOf(settings, PLOT_SEPERATOR_X, PLOT_SEPERATOR_Y, PLOT_SEPERATOR_WIDTH, PLOT_SEPERATOR_HEIGHT);
    layout.printoutStartY = pixels(settings, PLOT_PRINTOUT_START_Y);
    // A start of 20 with a step of 15 means baselines at 20, 35 and 50; a step of 0 gives no
    // spacing.
    layout.printoutYInc = pixels(settings, PLOT_PRINTOUT_Y_INC);
    return layout;
}
