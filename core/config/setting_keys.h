// Every setting key the programs read, named once; the table of known keys warns about misspellings.
#pragma once

#include <string>
#include <vector>

namespace settingKey {

// Run inputs and the design pipeline.
inline constexpr const char* SNP_CONTIG_PATH = "CORE_SNP_CONTIG PATH";
// The record of the contig file that holds the SNP, by name (a header's first word); empty for the first.
inline constexpr const char* SNP_CONTIG_RECORD = "CORE_SNP_CONTIG RECORD";
inline constexpr const char* BLAST_CONTIG_FILENAME = "CORE_BLAST_CONTIG FILENAME";
inline constexpr const char* SNP_LOC = "CORE_SNP_LOC";
inline constexpr const char* GARANTEE_SIZE = "CORE_GARANTEE SIZE";
inline constexpr const char* PRIMER3_SIZEFED = "CORE_PRIMER3_SIZEFED";
inline constexpr const char* BLAST_DATABASE_PATH = "CORE_BLAST_DATABASE PATH";
inline constexpr const char* PRIMER3_TEMP_PATH = "CORE_PRIMER3_TEMP PATH";
inline constexpr const char* PRIMER3_BIN_PATH = "CORE_PRIMER3_BIN PATH";
inline constexpr const char* PRIMER3_CONSTRAINTS = "CORE_PRIMER3_CONSTRAINTS";
inline constexpr const char* BLAST_TEMP_PATH = "CORE_BLAST_TEMP PATH";
inline constexpr const char* BLAST_BIN_PATH = "CORE_BLAST_BIN PATH";
inline constexpr const char* QUERY_NAME = "CORE_QUERY NAME";
// "YES": all primers of a run are searched by one BLAST call first, each primer's own call then answered
// from what it found.
inline constexpr const char* BLAST_BATCH_SEARCH = "CORE_BLAST_BATCH SEARCH";
// Predicted PCR products: "YES" ranks pairs by their off-target products first; the largest product, and
// when a primer's site binds (Primer-BLAST's rules: the last bases at the 3' end, mismatches there and in
// all).
inline constexpr const char* PCR_RANK_BY_PRODUCTS = "CORE_PCR_RANK BY PRODUCTS";
inline constexpr const char* PCR_MAX_PRODUCT_SIZE = "CORE_PCR_MAX PRODUCT SIZE";
inline constexpr const char* PCR_THREE_PRIME_BASES = "CORE_PCR_3END BASES";
inline constexpr const char* PCR_THREE_PRIME_MISMATCHES = "CORE_PCR_3END MISMATCHES";
inline constexpr const char* PCR_MISMATCHES = "CORE_PCR_MISMATCHES";
// Options added to the BLAST command for the search of where primers bind: more sensitive than the scoring
// search, since a site two mismatches away still makes a product.
inline constexpr const char* PCR_SEARCH_OPTIONS = "CORE_PCR_SEARCH OPTIONS";
// "YES": Primer3 checks every combination of a left and a right primer against its pair rules.
inline constexpr const char* PCR_CHECK_COMBINATIONS = "CORE_PCR_CHECK COMBINATIONS";
// Which search finds where primers bind: "INDEX" (an FM index of the database, built beside it) or "BLAST"
// (the BLAST command with the options above); with the index, the substitutions a site may hold and the sites
// kept a primer.
inline constexpr const char* PCR_SEARCH_ENGINE = "CORE_PCR_SEARCH ENGINE";
inline constexpr const char* PCR_SEARCH_MISMATCHES = "CORE_PCR_SEARCH MISMATCHES";
inline constexpr const char* PCR_SEARCH_SITE_LIMIT = "CORE_PCR_SEARCH SITE LIMIT";
// How many chunks of the site index a build makes at once at most; 0 as many as the cores and memory allow.
inline constexpr const char* PCR_SEARCH_BUILD_JOBS = "CORE_PCR_SEARCH BUILD JOBS";
// Whether a design whose pairs all amplify off target is designed again with a wider window, and the steps
// "HALFWINDOW:LOW-HIGH,..." (the first stands for the design's own window and product range).
inline constexpr const char* DESIGN_WIDEN = "CORE_DESIGN WIDEN";
inline constexpr const char* DESIGN_WIDEN_STEPS = "CORE_DESIGN WIDEN STEPS";
// Whether a design keeps the window's repeats out of primers (with the site index), and how many places of
// the database make a short stretch a repeat.
inline constexpr const char* DESIGN_MASK_REPEATS = "CORE_DESIGN MASK REPEATS";
inline constexpr const char* DESIGN_MASK_SITES = "CORE_DESIGN MASK SITES";
// The TSV file a run writes its ranked pairs into; empty for none.
inline constexpr const char* PCR_EXPORT_TSV = "CORE_PCR_EXPORT TSV";
// Known variants no primer may cover: a VCF file (empty for none) and the least AF that counts (a variant
// without AF counts).
inline constexpr const char* VARIANTS_VCF = "CORE_VARIANTS VCF";
inline constexpr const char* VARIANTS_MIN_AF = "CORE_VARIANTS MIN AF";
// The JSON file a run writes its SNP, settings and ranked pairs into; empty for none.
inline constexpr const char* EXPORT_JSON = "CORE_EXPORT JSON";
inline constexpr const char* PLUGIN_SCORER_CMD = "CORE_PLUGIN_SCORER_CMD";
inline constexpr const char* PLUGIN_SCORER_METHOD = "CORE_PLUGIN_SCORER_METHOD";
inline constexpr const char* PLUGIN_TEMP_OUT = "CORE_PLUGIN_TEMP OUT";
// Seconds the scorer plug-in may take for one primer before it is stopped and the run fails; 0 for no limit.
inline constexpr const char* PLUGIN_TIMEOUT = "CORE_PLUGIN_TIMEOUT";
// Keys of the plug-in's own, separated by ",": they are not known to the programs but are not misspelt.
inline constexpr const char* PLUGIN_OWN_KEYS = "CORE_PLUGIN_OWN KEYS";
// quorlen-batch --multiplex: a dimer of two assays' primers conflicts below this ΔG (kcal/mol), as Primer3's
// ntthal, started by this command, tells it.
inline constexpr const char* MULTIPLEX_DIMER_DG = "CORE_MULTIPLEX DIMER DG";
inline constexpr const char* NTTHAL_BIN_PATH = "CORE_NTTHAL_BIN PATH";

// The assay a design makes beside its flanking pairs: "PAIR" (those alone; also when missing), "KASP",
// "TAQMAN" or "CAPS"; the SNP's two alleles ("C/T", the contig's base first; empty: an ambiguity code in the
// contig gives them); KASP's deliberate mismatch ("YES") and its two dye tails ("TAIL1,TAIL2", 5' to 3');
// the table of restriction enzymes CAPS chooses from.
inline constexpr const char* ASSAY_TYPE = "CORE_ASSAY TYPE";
inline constexpr const char* SNP_ALLELES = "CORE_SNP ALLELES";
inline constexpr const char* ASSAY_KASP_MISMATCH = "CORE_ASSAY KASP MISMATCH";
inline constexpr const char* ASSAY_KASP_TAILS = "CORE_ASSAY KASP TAILS";
inline constexpr const char* ASSAY_CAPS_ENZYMES = "CORE_ASSAY CAPS ENZYMES";
// The SNP's name in the order sheet's oligo names (quorlen-batch gives each SNP's id); empty: the contig
// record's name and the SNP's position.
inline constexpr const char* SNP_NAME = "CORE_SNP NAME";
// The order sheet: a TSV file of the best assay's oligos (the best pair's primers for PAIR); empty for none.
inline constexpr const char* EXPORT_ORDER = "CORE_EXPORT ORDER";
// The BED file of the best pairs' products and primers, for a genome browser; empty for none.
inline constexpr const char* EXPORT_BED = "CORE_EXPORT BED";

// Console echo flags and the console's ranking keys.
inline constexpr const char* SHOW_FED_SEQUENCE = "CONSOLE_SHOW FED SEQUENCE";
inline constexpr const char* SHOW_PRIMER_ADAPTOR_RESULT = "CONSOLE_SHOW PRIMER ADAPTOR RESULT";
inline constexpr const char* SHOW_BLAST_ADAPTOR_RESULT = "CONSOLE_SHOW BLAST ADAPTOR RESULT";
inline constexpr const char* SHOW_PROGRESS = "CONSOLE_SHOW PROGRESS";
// The scorer plug-in's answer for every primer between "dumping ..." and "end ..." lines in the run's echo:
// missing means YES, as before the key.
inline constexpr const char* SHOW_PLUGIN_ANSWERS = "CONSOLE_SHOW PLUGIN ANSWERS";
inline constexpr const char* CONSOLE_SORT_KEY = "CONSOLE_SORT KEY";
inline constexpr const char* CONSOLE_HITBAR_KEY = "CONSOLE_HITBAR KEY";

// Windowed program: mode files, plot entries, window and list sizes.
inline constexpr const char* SORT_MODE_SELECT = "CORE_SORT MODE SELECT";
inline constexpr const char* HITBAR_MODE_SELECT = "CORE_HITBAR MODE SELECT";
inline constexpr const char* PLOT_DEFAULT_X_ENTRY = "CORE_PRIMER PLOT_DEFAULT_X ENTRY";
inline constexpr const char* PLOT_DEFAULT_Y_ENTRY = "CORE_PRIMER PLOT_DEFAULT_Y ENTRY";
inline constexpr const char* GUI_WIDTH = "GUI_WIDTH";
inline constexpr const char* GUI_HEIGHT = "GUI_HEIGHT";
inline constexpr const char* RESULT_COL_1_WIDTH = "GUI_RESULT_COL_1 WIDTH";
inline constexpr const char* RESULT_COL_2_WIDTH = "GUI_RESULT_COL_2 WIDTH";
inline constexpr const char* RESULT_COL_3_WIDTH = "GUI_RESULT_COL_3 WIDTH";
inline constexpr const char* LIST_BULLET = "GUI_LIST_BULLET";
inline constexpr const char* HITBAR_TEMP_XPM = "GUI_HITBAR_TEMP XPM";

// Windowed program: the plot page.
inline constexpr const char* PLOT_FONT = "GUI_PRIMER PLOT_FONT";
inline constexpr const char* PLOT_SEPERATOR_IMG = "GUI_PRIMER PLOT_SEPERATOR_IMG";
inline constexpr const char* PLOT_FORWARD_X = "GUI_PRIMER PLOT_FORWARD PRIMER_X";
inline constexpr const char* PLOT_FORWARD_Y = "GUI_PRIMER PLOT_FORWARD PRIMER_Y";
inline constexpr const char* PLOT_FORWARD_WIDTH = "GUI_PRIMER PLOT_FORWARD PRIMER_WIDTH";
inline constexpr const char* PLOT_FORWARD_HEIGHT = "GUI_PRIMER PLOT_FORWARD PRIMER_HEIGHT";
inline constexpr const char* PLOT_BACKWARD_X = "GUI_PRIMER PLOT_BACKWARD PRIMER_X";
inline constexpr const char* PLOT_BACKWARD_Y = "GUI_PRIMER PLOT_BACKWARD PRIMER_Y";
inline constexpr const char* PLOT_BACKWARD_WIDTH = "GUI_PRIMER PLOT_BACKWARD PRIMER_WIDTH";
inline constexpr const char* PLOT_BACKWARD_HEIGHT = "GUI_PRIMER PLOT_BACKWARD PRIMER_HEIGHT";
inline constexpr const char* PLOT_SEPERATOR_X = "GUI_PRIMER PLOT_SEPERATOR_X";
inline constexpr const char* PLOT_SEPERATOR_Y = "GUI_PRIMER PLOT_SEPERATOR_Y";
inline constexpr const char* PLOT_SEPERATOR_WIDTH = "GUI_PRIMER PLOT_SEPERATOR_WIDTH";
inline constexpr const char* PLOT_SEPERATOR_HEIGHT = "GUI_PRIMER PLOT_SEPERATOR_HEIGHT";
inline constexpr const char* PLOT_PRINTOUT_START_Y = "GUI_PRIMER PLOT_PRINTOUT_START Y";
inline constexpr const char* PLOT_PRINTOUT_Y_INC = "GUI_PRIMER PLOT_PRINTOUT_Y INC";

// Windowed program: images of buttons and labels.
inline constexpr const char* BUTTON_RUN = "GUI_BUTTON_RUN";
inline constexpr const char* BUTTON_PREF = "GUI_BUTTON_PREF";
inline constexpr const char* BUTTON_PR3PREF = "GUI_BUTTON_PR3PREF";
inline constexpr const char* BUTTON_HELP = "GUI_BUTTON_HELP";
inline constexpr const char* BUTTON_END = "GUI_BUTTON_END";
inline constexpr const char* LABEL_SNP_PATH = "GUI_LABEL_SNP PATH";
inline constexpr const char* LABEL_SNP_LOC = "GUI_LABEL_SNP LOC";
inline constexpr const char* LABEL_BLAST_PATH = "GUI_LABEL_BLAST PATH";
inline constexpr const char* LABEL_GARANTEE = "GUI_LABEL_GARANTEE";
inline constexpr const char* BUTTON_RESORT = "GUI_BUTTON_RESORT";
inline constexpr const char* LABEL_SORTING = "GUI_LABEL_SORTING";
inline constexpr const char* LABEL_HITBAR = "GUI_LABEL_HITBAR";
inline constexpr const char* LABEL_SCORING = "GUI_LABEL_SCORING";
inline constexpr const char* LABEL_X_AXIS = "GUI_LABEL_X AXIS";
inline constexpr const char* LABEL_Y_AXIS = "GUI_LABEL_Y AXIS";
inline constexpr const char* BUTTON_NEW = "GUI_BUTTON_NEW";
inline constexpr const char* BUTTON_SAVE = "GUI_BUTTON_SAVE";
inline constexpr const char* BUTTON_SAVE_AS = "GUI_BUTTON_SAVE_AS";
inline constexpr const char* BUTTON_FILE = "GUI_BUTTON_FILE";
inline constexpr const char* BUTTON_COLOR = "GUI_BUTTON_COLOR";

// The predicted products of every ranked pair as a TSV file beside the pairs' export; empty for none.
inline constexpr const char* PCR_EXPORT_PRODUCTS = "CORE_PCR_EXPORT PRODUCTS";
// How a hit bar colours its counts: "LOG" from black (one hit) to full red (the largest count listed) on a
// log scale; "NONE" the count itself as the shade of red, full from 255 on.
inline constexpr const char* HITBAR_SCALE = "GUI_HITBAR SCALE";

} // namespace settingKey

// A key, what it sets and what a settings file without it means: the rows of docs/settings.md.
struct SettingKeyDoc {
    const char* key;
    const char* meaning;
    const char* whenMissing;
};
// Every key above with its meaning, in the order of the shipped "quorlen.conf".
const std::vector<SettingKeyDoc>& settingKeyTable();
// Every key of the table, in byte order: the keys the shipped "quorlen.conf" must hold.
const std::vector<std::string>& knownSettingKeys();
// The keys whose value is YES or NO; anything but YES counts as no.
const std::vector<std::string>& yesNoSettingKeys();
