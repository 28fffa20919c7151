// The rows of the result list: four titled sections of three cell texts, with the hit bar values of each
// single primer, a fifth of the genotyping assays when the design made any, and the same pairs as text
// tables.
#pragma once

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/design/run_settings.h"
#include "core/sequence/fasta_loader.h"
#include "core/sequence/primer_data.h"
#include "desk/product_rows.h"
#include "desk/summary_band.h"

// The texts a section row is appended with before its first cell becomes the bullet and the title.
inline const std::array<const char*, 3> SECTION_ROW_CELLS = {"Score", "Sequence", "Hit"};

struct resultRow {
    std::array<std::string, 3> cells;
    // Single-primer rows show these values as a hit bar in front of the text of the last cell.
    bool hasHitBar = false;
    std::vector<double> hitValues;
    // Whose products (a pair's) or binding sites (a single primer's) the row opens.
    listedPrimers primers;
};

struct resultSection {
    std::string title;
    std::vector<resultRow> rows;
};

// Takes every primer's ss from its score store under sortKey and its svec under hitbarKey, then returns
// the sections "LEFT PRIMERS", "RIGHT PRIMERS", "ORIGINALLY-PAIRED PRIMERS" and "BEST-PAIRED PRIMERS",
// lowest score first (pairs by products first when the run ranks so), then, when the design made assays,
// their section (desk/assay_rows.h), and writes the text report of exactly the four sections' rows to
// tables. The ranked pairs go to the run's export files (all or none); exportFailure says why they could
// not, empty otherwise. band becomes the summary band of the same listing.
std::vector<resultSection> resultListRows(primerSet& set, fastaLoader& contig, const std::string& sortKey,
                                          const std::string& hitbarKey, const RunSettings& run,
                                          std::ostream& tables, std::string& exportFailure,
                                          summaryBand& band);

// The hit-bar values of every single-primer row, to colour the bars alike.
std::vector<const std::vector<double>*> hitBarsOf(const std::vector<resultSection>& sections);

// The desktop's name in the working folder's lock, which a run refused the folder names.
inline constexpr const char* DESK_PROGRAM = "quorlen-desk";

// Where listed rows are shown: the result list's page fills them in, shows an export failure, drops the
// rows of the last run before a new one forgets the primers they point to, and shows the summary band.
struct resultListView {
    std::function<void(std::vector<resultSection>& sections)> showRows;
    std::function<void(const std::string& reason)> showExportFailure;
    std::function<void()> forgetRows;
    std::function<void(const summaryBand& band)> showSummary;
};

// resultListRows, then the band and the rows shown, the tables flushed (standard output into a file or a pipe
// holds them back otherwise until the program ends) and, when the pairs could not be exported, why.
void listResult(primerSet& set, fastaLoader& contig, const std::string& sortKey, const std::string& hitbarKey,
                const RunSettings& run, std::ostream& tables, const resultListView& view);
// Resort: listResult of the last run under the modes now chosen, holding the working folder while its
// exports are written again. When another run holds the folder, the list stands and why is shown as an
// export failure.
void resortResult(primerSet& set, fastaLoader& contig, const std::string& sortKey,
                  const std::string& hitbarKey, const RunSettings& run, std::ostream& tables,
                  const resultListView& view);
