// The table of known setting keys: each with its meaning, as docs/settings.md lists them.
#include "core/config/setting_keys.h"

#include <algorithm>

// Holds one row of text per setting key and hands out three views of the keys: the full table in
// reading order, the sorted key names taken from it, and a separate hand-written list of yes/no
// keys. Each view is a static local, built at its first call and returned by const reference, so
// callers share one copy and need no set-up call. A row added to the table reaches the sorted
// names by itself but not the yes/no list. The rows only describe: nothing here reads a setting or
// puts a default into one, so changing a default's text changes no run.
const std::vector<SettingKeyDoc>& settingKeyTable() {
    using namespace settingKey;
    // Missing means what Quorlen did before a key existed, so a settings file from then runs as it ran.
    static const char* const IMAGE = "an image of one of the desktop's buttons or labels (XPM file)";
    // Shared by the list bullet's row and the twenty button and label rows, so a change of wording
    // here reaches them all. The empty brackets show the case of a missing key: no file name is
    // there to stand between them. The backticks are part of the text and mark code, as in the
    // other rows.
    static const char* const NO_IMAGE = "the file's name in brackets stands in its place (`[]`)";
    // Shared by the rows of the desktop's pixel sizes and places: the window, the result list's
    // columns, both plot frames, the separator image and the lines below the plots. A row whose
    // missing key counts as another number spells that number out instead, as the largest product
    // size does with 4000, so this text must not be edited to suit a single row.
    static const char* const ZERO = "counts as 0";
    // Each row gives the key, its meaning and what a run does when the key is missing, in that
    // order. Rows stand by subject, not by name. Long texts are split into adjacent literals,
    // which the language joins with nothing between them, so a piece must carry its own blank:
    // "search of " and "where primers bind" would read "search ofwhere primers bind" without the
    // one before the closing quote. A comma between two pieces would end the field there. Give a
    // key one row only, since knownSettingKeys copies every row's key and drops no duplicates.
    static const std::vector<SettingKeyDoc> table = {
        {SNP_CONTIG_PATH, "the FASTA file the SNP lies in; `[rfb]` takes the BLAST database's file",
         "the run fails: there is no contig to read"},
        {SNP_CONTIG_RECORD,
         "the record of the contig file that holds the SNP, by the first word of its header",
         "the file's first record"},
        {BLAST_CONTIG_FILENAME,
         "the BLAST database's FASTA file, by its name inside `CORE_BLAST_DATABASE PATH`",
         "the run fails: the database folder is no FASTA file"},
        {SNP_LOC, "the SNP's position in the contig record, counted from 1", "the run fails, naming the key"},
        {GARANTEE_SIZE, "bases on each side of the SNP that every product must enclose (the Margin)",
         "the run fails, naming the key"},
        {PRIMER3_SIZEFED, "half the size of the window around the SNP handed to Primer3",
         "the run fails, naming the key"},
        {BLAST_DATABASE_PATH, "the folder of the BLAST database (and of the site index beside it)",
         "the run is refused, naming the key"},
        {PRIMER3_TEMP_PATH, "the folder of Primer3's input and answer files",
         "the run is refused, naming the key"},
        {PRIMER3_BIN_PATH, "the Primer3 command (version-1 input on standard input)",
         "the run fails: Primer3 gives no answer"},
        {PRIMER3_CONSTRAINTS, "the Primer3 settings file copied into every Primer3 input",
         "the run fails: the file '' cannot be read"},
        {BLAST_TEMP_PATH, "the folder of BLAST's queries, reports and search cache",
         "the run is refused, naming the key"},
        {BLAST_BIN_PATH, "the legacy `blastall` command with its options (the scoring search)",
         "the run fails: BLAST cannot be started"},
        {BLAST_BATCH_SEARCH, "`YES`: every distinct primer of a run is searched by one BLAST call first",
         "each primer is searched by a blastn of its own"},
        {QUERY_NAME, "the stem of BLAST's query and report files and of the queries' names",
         "the files and queries are named by number alone"},
        {PCR_RANK_BY_PRODUCTS,
         "`YES`: pairs rank first by their predicted off-target products, then by score",
         "ranked by score alone, without the binding-site and product columns"},
        {PCR_MAX_PRODUCT_SIZE, "the largest PCR product counted, in bases", "4000"},
        {PCR_THREE_PRIME_BASES, "the bases at a primer's 3' end whose mismatches stop a site binding", "5"},
        {PCR_THREE_PRIME_MISMATCHES, "mismatches among those 3' bases from which a site does not bind", "2"},
        {PCR_MISMATCHES, "mismatches over the whole primer from which a site does not bind", "6"},
        {PCR_SEARCH_OPTIONS,
         "with the `BLAST` engine: options added to the BLAST command for the search of "
         "where primers bind",
         "the BLAST command as it is"},
        {PCR_CHECK_COMBINATIONS, "`YES`: Primer3 checks every left/right combination against its pair rules",
         "no check: the exports say `unchecked`"},
        {PCR_SEARCH_ENGINE,
         "how the search of where primers bind is made: `INDEX` (the site index) or `BLAST`", "`BLAST`"},
        {PCR_SEARCH_MISMATCHES, "with `INDEX`: the most substitutions a binding site may hold (0 to 6)", "3"},
        {PCR_SEARCH_SITE_LIMIT,
         "with `INDEX`: the binding sites kept a primer; a primer past it is never "
         "specific",
         "10000"},
        {PCR_SEARCH_BUILD_JOBS,
         "the most chunks of the site index built at once; `0`: as many as the cores and the available "
         "memory allow (some 10 bytes a base of a chunk each)",
         "`0`"},
        {PCR_EXPORT_TSV, "the file every run writes its ranked pairs into; empty for none",
         "none is written"},
        {PCR_EXPORT_PRODUCTS,
         "the file every run writes each ranked pair's predicted products into; empty for "
         "none",
         "none is written"},
        {DESIGN_WIDEN, "`YES`: a design with no specific pair is designed again in the next, wider step",
         "one design"},
        {DESIGN_WIDEN_STEPS,
         "the design steps, `HALFWINDOW:LOW-HIGH` separated by `,`; the first stands for "
         "the design's own window",
         "with `CORE_DESIGN WIDEN=YES` the run fails, naming the key"},
        {DESIGN_MASK_REPEATS,
         "`YES`: 16-base stretches of the window found at more than `CORE_DESIGN MASK "
         "SITES` places are kept out of primers (with `INDEX`)",
         "no repeat is kept out"},
        {DESIGN_MASK_SITES, "the places of the database past which 16 bases count as a repeat", "20"},
        {VARIANTS_VCF, "a VCF of known variants that no primer may cover; empty for none", "none"},
        {VARIANTS_MIN_AF, "the least INFO AF of a known variant that counts (a variant without AF counts)",
         "0.01"},
        {EXPORT_JSON,
         "the file every run writes its SNP, settings and ranked pairs into as JSON; empty for none",
         "none is written"},
        {EXPORT_ORDER, "the order sheet: the best assay's oligos as TSV; empty for none", "none is written"},
        {EXPORT_BED,
         "the BED file of the best pairs' products and primers, for a genome browser; empty for none",
         "none is written"},
        {ASSAY_TYPE, "the assay designed beside the pairs: `PAIR`, `KASP`, `TAQMAN` or `CAPS`", "`PAIR`"},
        {SNP_ALLELES,
         "the SNP's two alleles, the contig's base first (`C/T`); empty: an ambiguity code at the "
         "SNP gives them",
         "an ambiguity code at the SNP gives them"},
        {SNP_NAME,
         "the SNP's name in the order sheet's oligo names; empty: the record's name and the position",
         "the record's name and the position"},
        {ASSAY_KASP_MISMATCH,
         "`YES`: both KASP allele primers carry a deliberate mismatch 3 bases from their 3' "
         "end",
         "no mismatch"},
        {ASSAY_KASP_TAILS, "the KASP allele primers' dye tails, `TAIL1,TAIL2`, 5' to 3'",
         "LGC's FAM and HEX tails, as shipped"},
        {ASSAY_CAPS_ENZYMES, "the table of restriction enzymes a CAPS assay chooses from",
         "`restriction-enzymes.tsv` of the working folder"},
        {PLUGIN_SCORER_CMD, "the scorer plug-in's command", "the run fails: the plug-in cannot be started"},
        {PLUGIN_SCORER_METHOD,
         "the arguments handed to the plug-in (quorlen-scorer's rules "
         "`NAME:GAPFACTOR:LETTERFACTOR`)",
         "none: quorlen-scorer answers `HITS` and `BASEHITS` alone"},
        {PLUGIN_TEMP_OUT, "the file the plug-in writes its answer into", "the run fails, naming the key"},
        {PLUGIN_TIMEOUT, "seconds the plug-in may take for one primer before the run fails; 0 for no limit",
         "no limit"},
        {PLUGIN_OWN_KEYS,
         "keys of the plug-in's own in `quorlen.conf`, separated by `,`, that draw no warning", "none"},
        {MULTIPLEX_DIMER_DG,
         "`quorlen-batch --multiplex`: a dimer of two assays' primers below this ΔG "
         "(kcal/mol) conflicts",
         "-9"},
        {NTTHAL_BIN_PATH, "the ntthal command the multiplex check runs, with any of its options", "`ntthal`"},
        {SHOW_FED_SEQUENCE, "`YES`: the run echoes the window handed to Primer3", "no echo"},
        {SHOW_PRIMER_ADAPTOR_RESULT, "`YES`: the run echoes Primer3's primers", "no echo"},
        {SHOW_BLAST_ADAPTOR_RESULT, "`YES`: the run echoes BLAST's hits", "no echo"},
        {SHOW_PROGRESS, "`YES`: progress steps and the desktop's start are traced on standard error",
         "no trace"},
        {SHOW_PLUGIN_ANSWERS,
         "`YES`: the scorer plug-in's answer for every primer is echoed between `dumping ...` and `end "
         "...` lines",
         "`YES`: the answers are echoed"},
        {CONSOLE_SORT_KEY, "the plug-in's answer key the tables are ranked by; empty for Primer3's order",
         "Primer3's order"},
        {CONSOLE_HITBAR_KEY, "the plug-in's answer key of the tables' per-base columns (the hit bar)",
         "no per-base values"},
        {SORT_MODE_SELECT, "the desktop's file of Sort modes (a name and a key a line)",
         "the selector is empty"},
        {HITBAR_MODE_SELECT, "the desktop's file of Hit bar and Plot values modes",
         "the selectors are empty"},
        {PLOT_DEFAULT_X_ENTRY, "the plot page's X axis entry at start: bases summed, e.g. `3'1-3'5`",
         "the entry starts empty"},
        {PLOT_DEFAULT_Y_ENTRY, "the plot page's Y axis entry at start", "the entry starts empty"},
        {GUI_WIDTH, "the desktop window's width at start, in pixels", ZERO},
        {GUI_HEIGHT, "the desktop window's height at start, in pixels", ZERO},
        {RESULT_COL_1_WIDTH, "the least width of the result list's first column, in pixels", ZERO},
        {RESULT_COL_2_WIDTH, "the least width of the result list's second column, in pixels", ZERO},
        {RESULT_COL_3_WIDTH, "the least width of the result list's third column, in pixels", ZERO},
        {LIST_BULLET, "the result list's section bullet (XPM file)", NO_IMAGE},
        {HITBAR_TEMP_XPM, "the file the desktop writes each hit bar image into",
         "no image is written, said on standard error"},
        {HITBAR_SCALE, "how a hit bar colours a count: `LOG` (black to red on a log scale) or `NONE`",
         "`NONE`"},
        {PLOT_FONT, "the X font of the plot texts", "the canvas's own font, said on standard error"},
        {PLOT_SEPERATOR_IMG, "the image between the two plots (XPM file)", "no image is drawn"},
        {PLOT_FORWARD_X, "the left primers' plot frame: left edge, in pixels", ZERO},
        {PLOT_FORWARD_Y, "the left primers' plot frame: top edge", ZERO},
        {PLOT_FORWARD_WIDTH, "the left primers' plot frame: width", ZERO},
        {PLOT_FORWARD_HEIGHT, "the left primers' plot frame: height", ZERO},
        {PLOT_BACKWARD_X, "the right primers' plot frame: left edge, in pixels", ZERO},
        {PLOT_BACKWARD_Y, "the right primers' plot frame: top edge", ZERO},
        {PLOT_BACKWARD_WIDTH, "the right primers' plot frame: width", ZERO},
        {PLOT_BACKWARD_HEIGHT, "the right primers' plot frame: height", ZERO},
        {PLOT_SEPERATOR_X, "the separator image's place: left edge, in pixels", ZERO},
        {PLOT_SEPERATOR_Y, "the separator image's place: top edge", ZERO},
        {PLOT_SEPERATOR_WIDTH, "the separator image's place: width", ZERO},
        {PLOT_SEPERATOR_HEIGHT, "the separator image's place: height", ZERO},
        {PLOT_PRINTOUT_START_Y, "the baseline of the first primer line below the plots, in pixels", ZERO},
        {PLOT_PRINTOUT_Y_INC, "the distance between those lines' baselines, in pixels", ZERO},
        {BUTTON_RUN, IMAGE, NO_IMAGE},
        {BUTTON_PREF, IMAGE, NO_IMAGE},
        {BUTTON_PR3PREF, IMAGE, NO_IMAGE},
        {BUTTON_HELP, IMAGE, NO_IMAGE},
        {BUTTON_END, IMAGE, NO_IMAGE},
        {LABEL_SNP_PATH, IMAGE, NO_IMAGE},
        {LABEL_SNP_LOC, IMAGE, NO_IMAGE},
        {LABEL_BLAST_PATH, IMAGE, NO_IMAGE},
        {LABEL_GARANTEE, IMAGE, NO_IMAGE},
        {BUTTON_RESORT, IMAGE, NO_IMAGE},
        {LABEL_SORTING, IMAGE, NO_IMAGE},
        {LABEL_HITBAR, IMAGE, NO_IMAGE},
        {LABEL_SCORING, IMAGE, NO_IMAGE},
        {LABEL_X_AXIS, IMAGE, NO_IMAGE},
        {LABEL_Y_AXIS, IMAGE, NO_IMAGE},
        {BUTTON_NEW, IMAGE, NO_IMAGE},
        {BUTTON_SAVE, IMAGE, NO_IMAGE},
        {BUTTON_SAVE_AS, IMAGE, NO_IMAGE},
        {BUTTON_FILE, IMAGE, NO_IMAGE},
        {BUTTON_COLOR, IMAGE, NO_IMAGE},
    };
    // The table lives until the program ends, so a caller may keep this reference or a pointer to
    // a row. Nothing can add a row at run time, which keeps such pointers valid.
    return table;
}

// Derives the names from settingKeyTable instead of keeping a second list, so the two cannot drift
// apart: a key becomes known by getting a row and stops being known when its row goes. The first
// call also builds the table if nothing has asked for it yet. Later calls return the same vector
// without copying or sorting again, and the names are strings of its own, not views into the rows.
const std::vector<std::string>& knownSettingKeys() {
    // The lambda is called on the spot, so filling and sorting happen inside the initialiser and
    // the finished vector can be const. The language runs a static local's initialiser once, even
    // when several threads make the first call together, so no caller sees the list half filled or
    // unsorted.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const SettingKeyDoc& row : settingKeyTable())
            all.push_back(row.key);
        // The rows come by subject, so the order has to be made here. It is plain character order,
        // in which capitals follow the alphabet and a blank comes before letters and the
        // underscore. CORE_DESIGN MASK SITES thus lands ahead of CORE_DESIGN WIDEN, although the
        // table has the widening rows first. Sorting the copy leaves the table's own reading order
        // alone.
        std::sort(all.begin(), all.end());
        return all;
    }();
    // Callers may rely on the ascending order, for a binary search for instance, because the const
    // vector cannot change after the sort.
    return keys;
}

// Names keys whose value is a yes or no, as a list kept by hand: settingKeyTable holds that fact
// only inside its prose, where code cannot look it up. Adding or renaming a key therefore means
// looking at this list as well as at the table.
const std::vector<std::string>& yesNoSettingKeys() {
    using namespace settingKey;
    // The keys follow the table's order and are not sorted, unlike those of knownSettingKeys, so
    // look one up by a linear search. Being listed says nothing about what a missing key means: by
    // the table, a missing SHOW_PLUGIN_ANSWERS counts as YES, while the other seven leave their
    // step or echo off when missing.
    static const std::vector<std::string> keys = {
        BLAST_BATCH_SEARCH,         PCR_RANK_BY_PRODUCTS,      PCR_CHECK_COMBINATIONS, SHOW_FED_SEQUENCE,
        SHOW_PRIMER_ADAPTOR_RESULT, SHOW_BLAST_ADAPTOR_RESULT, SHOW_PROGRESS,          SHOW_PLUGIN_ANSWERS};
    return keys;
}
