// The table of known setting keys.
#include "core/config/setting_keys.h"

#include <algorithm>

// Builds two fixed lists of setting keys, one to recognise keys and one to tell which hold YES or
// NO. Each is made at the first call of its function and kept for the rest of the program, so
// callers share one copy by reference and cannot change it. The first list is sorted once while it
// is built, and the check for unknown keys depends on that order for its binary search.
const std::vector<std::string>& knownSettingKeys() {
    using namespace settingKey;
    // The lambda fills and sorts a plain vector before it becomes the const one; C++ runs this
    // once, even when several threads make the first call together.
    static const std::vector<std::string> keys = [] {
        // The order here is free, since the sort follows. A constant in settingKey does not enter
        // the table by itself: it has to be named in this list too.
        std::vector<std::string> all = {
            SNP_CONTIG_PATH,
            SNP_CONTIG_RECORD,
            BLAST_CONTIG_FILENAME,
            SNP_LOC,
            GARANTEE_SIZE,
            PRIMER3_SIZEFED,
            BLAST_DATABASE_PATH,
            PRIMER3_TEMP_PATH,
            PRIMER3_BIN_PATH,
            PRIMER3_CONSTRAINTS,
            BLAST_TEMP_PATH,
            BLAST_BIN_PATH,
            BLAST_BATCH_SEARCH,
            QUERY_NAME,
            PCR_RANK_BY_PRODUCTS,
            PCR_MAX_PRODUCT_SIZE,
            PCR_THREE_PRIME_BASES,
            PCR_THREE_PRIME_MISMATCHES,
            PCR_MISMATCHES,
            PCR_SEARCH_OPTIONS,
            PCR_CHECK_COMBINATIONS,
            PCR_SEARCH_ENGINE,
            PCR_SEARCH_MISMATCHES,
            PCR_SEARCH_SITE_LIMIT,
            PCR_EXPORT_TSV,
            DESIGN_WIDEN,
            DESIGN_WIDEN_STEPS,
            PLUGIN_SCORER_CMD,
            PLUGIN_SCORER_METHOD,
            PLUGIN_TEMP_OUT,
            PLUGIN_TIMEOUT,
            PLUGIN_OWN_KEYS,
            SHOW_FED_SEQUENCE,
            SHOW_PRIMER_ADAPTOR_RESULT,
            SHOW_BLAST_ADAPTOR_RESULT,
            SHOW_PROGRESS,
            CONSOLE_SORT_KEY,
            CONSOLE_HITBAR_KEY,
            SORT_MODE_SELECT,
            HITBAR_MODE_SELECT,
            PLOT_DEFAULT_X_ENTRY,
            PLOT_DEFAULT_Y_ENTRY,
            GUI_WIDTH,
            GUI_HEIGHT,
            RESULT_COL_1_WIDTH,
            RESULT_COL_2_WIDTH,
            RESULT_COL_3_WIDTH,
            LIST_BULLET,
            HITBAR_TEMP_XPM,
            PLOT_FONT,
            PLOT_SEPERATOR_IMG,
            PLOT_FORWARD_X,
            PLOT_FORWARD_Y,
            PLOT_FORWARD_WIDTH,
            PLOT_FORWARD_HEIGHT,
            PLOT_BACKWARD_X,
            PLOT_BACKWARD_Y,
            PLOT_BACKWARD_WIDTH,
            PLOT_BACKWARD_HEIGHT,
            PLOT_SEPERATOR_X,
            PLOT_SEPERATOR_Y,
            PLOT_SEPERATOR_WIDTH,
            PLOT_SEPERATOR_HEIGHT,
            PLOT_PRINTOUT_START_Y,
            PLOT_PRINTOUT_Y_INC,
            BUTTON_RUN,
            BUTTON_PREF,
            BUTTON_PR3PREF,
            BUTTON_HELP,
            BUTTON_END,
            LABEL_SNP_PATH,
            LABEL_SNP_LOC,
            LABEL_BLAST_PATH,
            LABEL_GARANTEE,
            BUTTON_RESORT,
            LABEL_SORTING,
            LABEL_HITBAR,
            LABEL_SCORING,
            LABEL_X_AXIS,
            LABEL_Y_AXIS,
            BUTTON_NEW,
            BUTTON_SAVE,
            BUTTON_SAVE_AS,
            BUTTON_FILE,
            BUTTON_COLOR,
            MULTIPLEX_DIMER_DG,
            NTTHAL_BIN_PATH,
        };
        // Strings are compared byte by byte, so a blank comes before digits and "_": "CORE_PRIMER
        // PLOT_DEFAULT_X ENTRY" lands before "CORE_PRIMER3_BIN PATH".
        std::sort(all.begin(), all.end());
        return all;
    }();
    return keys;
}

const std::vector<std::string>& yesNoSettingKeys() {
    using namespace settingKey;
    // Not sorted, unlike the table above, so a lookup here must go through the entries one by one
    // rather than use a binary search.
    static const std::vector<std::string> keys = {
        BLAST_BATCH_SEARCH,         PCR_RANK_BY_PRODUCTS,      PCR_CHECK_COMBINATIONS, SHOW_FED_SEQUENCE,
        SHOW_PRIMER_ADAPTOR_RESULT, SHOW_BLAST_ADAPTOR_RESULT, SHOW_PROGRESS};
    return keys;
}
