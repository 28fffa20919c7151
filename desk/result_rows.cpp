// The rows of the result list, and the same rows as text tables.
#include "desk/result_rows.h"

#include <iostream>
#include <utility>

#include "core/config/workdir_lock.h"
#include "core/design/pair_products.h"
#include "core/report/report_text.h"
#include "core/report/result_sections.h"
#include "core/report/run_exports.h"
#include "core/report/text_report.h"
#include "core/text/text_utils.h"
#include "core/tools/score_refresh.h"
#include "desk/assay_rows.h"

namespace {

// Turns the primer set into what the result list shows. resultListRows takes the scores under the
// chosen keys, builds one listing, and from it writes the tables, exports the pairs, and makes the
// summary band and the rows, so all of them agree. listResult hands band and rows to the view's
// callbacks, and resortResult does the same while holding the working folder's lock. Rows point to
// the primers instead of holding them, so the set must outlive the rows.
resultSection singleSection(const char* title, const std::vector<Primer_data*>& primers, bool leftSide,
                            fastaLoader& contig) {
    resultSection section{title, {}};
    for (Primer_data* primer : primers)
        section.rows.push_back({{strof2(primer->ss), primer->getPosSeq(&contig), primer->getSvecSeq()},
                                true,
                                primer->svec,
                                {primer, nullptr, leftSide}});
    return section;
}

// Pairs ranked by their products say first how many they make off target, as they are ranked.
std::string productsLabel(const std::vector<PairProducts>& products, std::size_t i) {
    // Empty when the listing carries no products; otherwise the list must have an entry for each
    // pair, as i is the pair's own index.
    if (products.empty())
        return "";
    // A pair whose products are not known reads "[off-target unknown] ", which keeps it apart from
    // one with a known count.
    return "[" + (products[i].known ? offTargetText(products[i]) + " off-target" : "off-target unknown") +
           "] ";
}

// After a design widened past its first step, each pair says which step proposed it, as the tables do.
std::string stepLabel(const resultSections& listed, const Primer_data& left) {
    // Only the left primer's step is read, for the pair as a whole. With three design steps and a
    // left primer of step 2 this gives "  [step 2]"; with one step it gives nothing.
    return listed.designSteps > 1 ? "  [step " + std::to_string(left.step) + "]" : "";
}

// "  208 bp, Tm 60.4/59.0": the product and both primers' Tm as Primer3 gave them ("?" for none).
std::string productAndTm(const Primer_data& left, const Primer_data& right) {
    const auto tm = [](const Primer_data& primer) { return primer.tm == 0.0 ? "?" : oneDecimal(primer.tm); };
    return "  " + std::to_string(pairProductSize(left, right)) + " bp, Tm " + tm(left) + "/" + tm(right);
}

// A combination that breaks one of Primer3's pair rules says which after its right primer, in the last
// column, then the pair's step, its product and both Tm.
resultRow pairRow(const std::string& label, const std::string& score, const Primer_data& left,
                  const Primer_data& right, fastaLoader& contig, const std::string& step,
                  const std::string& brokenRule = "") {
    // Each optional part brings its own two leading spaces, so a missing one leaves no gap: the
    // last cell can read position, "  [breaks ...]", "  [step 2]", "  208 bp, Tm 60.4/59.0". The
    // row keeps the addresses of left and right, so callers must pass primers of the set, never
    // temporaries.
    return {{label + score + "(" + strof2(left.ss) + "," + strof2(right.ss) + ")", left.getPosSeq(&contig),
             right.getPosSeq(&contig) + (brokenRule.empty() ? "" : "  [breaks " + brokenRule + "]") + step +
                 productAndTm(left, right)},
            false,
            {},
            {&left, &right, true}};
}

} // namespace

std::vector<resultSection> resultListRows(primerSet& set, fastaLoader& contig, const std::string& sortKey,
                                          const std::string& hitbarKey, const RunSettings& run,
                                          std::ostream& tables, std::string& exportFailure,
                                          summaryBand& band) {
    std::cerr << "sort mode:" << sortKey << "\n"
              << "hitbar mode:" << hitbarKey << "\n";
    // Both refreshes come before anything is built: the sections are ordered by these scores, and
    // the row builders below read ss and svec straight from the primers.
    refreshSingleScores(set, sortKey);
    refreshSeqScores(set, hitbarKey);
    resultSections listed = buildResultSections(set, contig, run.ranking);
    writeResultTables(listed, contig, tables);
    // Cleared first, so that a reason left in the caller's string cannot pass for a failure of
    // this listing. A failed export does not end the function: band and rows are still made.
    exportFailure.clear();
    if (!exportRun(listed, set, contig, run, exportFailure))
        std::cerr << exportFailure + "\n";
    band = summaryBandOf(listed, set, contig, run);

    std::vector<resultSection> sections;
    sections.push_back(singleSection("LEFT PRIMERS", listed.left, true, contig));
    sections.push_back(singleSection("RIGHT PRIMERS", listed.right, false, contig));
    resultSection original{"ORIGINALLY-PAIRED PRIMERS", {}};
    // The listing names only the left primer of an original pair; the right one is reached through
    // partner, which must be set. The pair's score is the sum of both, so 1.5 and 2.0 are listed
    // as 3.5. The index also picks the pair's entry in the products.
    for (std::size_t i = 0; i < listed.originalPairs.size(); ++i) {
        const Primer_data* left = listed.originalPairs[i];
        original.rows.push_back(pairRow(productsLabel(listed.originalProducts, i),
                                        strof2(left->ss + left->partner->ss), *left, *left->partner, contig,
                                        stepLabel(listed, *left)));
    }
    sections.push_back(std::move(original));
    resultSection best{"BEST-PAIRED PRIMERS", {}};
    // Unlike the original pairs, a combination brings its own score and the name of the rule it
    // breaks, if there is one.
    for (std::size_t i = 0; i < listed.combinations.size(); ++i) {
        const Primer_pair& pair = listed.combinations[i];
        best.rows.push_back(pairRow(productsLabel(listed.combinationProducts, i), strof2(pair.score),
                                    *pair.left, *pair.right, contig, stepLabel(listed, *pair.left),
                                    pair.brokenRule));
    }
    sections.push_back(std::move(best));
    // Added after the tables were written from the listing, so the assays appear in the list but
    // not in those tables.
    if (set.assays)
        sections.push_back(assaySection(*set.assays));
    return sections;
}

// The pointers lead into the rows themselves, so they hold only while the sections are neither
// changed nor destroyed.
std::vector<const std::vector<double>*> hitBarsOf(const std::vector<resultSection>& sections) {
    std::vector<const std::vector<double>*> bars;
    for (const resultSection& section : sections)
        for (const resultRow& row : section.rows)
            if (row.hasHitBar)
                bars.push_back(&row.hitValues);
    return bars;
}

void listResult(primerSet& set, fastaLoader& contig, const std::string& sortKey, const std::string& hitbarKey,
                const RunSettings& run, std::ostream& tables, const resultListView& view) {
    std::string exportFailure;
    summaryBand band;
    std::vector<resultSection> sections =
        resultListRows(set, contig, sortKey, hitbarKey, run, tables, exportFailure, band);
    // Band and rows are shown even when the export failed; the reason follows last, over a list
    // that is already filled.
    view.showSummary(band);
    view.showRows(sections);
    tables.flush();
    if (!exportFailure.empty())
        view.showExportFailure(exportFailure);
}

void resortResult(primerSet& set, fastaLoader& contig, const std::string& sortKey,
                  const std::string& hitbarKey, const RunSettings& run, std::ostream& tables,
                  const resultListView& view) {
    std::string refused;
    // The lock lives in this local until the function returns, so it covers the export inside
    // listResult.
    const std::optional<FileLock> folderLock = lockWorkingFolder(DESK_PROGRAM, refused);
    // Returns before any score is refreshed, so the primers still match the rows that stay on
    // show.
    if (!folderLock) {
        std::cerr << refused + "\n";
        view.showExportFailure(refused);
        return;
    }
    listResult(set, contig, sortKey, hitbarKey, run, tables, view);
}
