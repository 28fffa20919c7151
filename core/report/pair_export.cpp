// The ranked pairs of a run as a TSV file.
#include "core/report/pair_export.h"

#include <sstream>
#include <vector>

#include "core/config/setting_keys.h"
#include "core/design/pair_products.h"
#include "core/report/text_report.h"
#include "core/system/atomic_write.h"

// Writes one TSV line for each ranked combination, with exportPairsOfRun rendering the whole text
// before the file is replaced. Header and rows are built apart but follow the same two conditions,
// designSteps above 0 and variantsChecked, so a column added to one needs its cell at the same
// place in the other. Fourteen columns are fixed; the optional ones follow them.
std::string pairExportHeader(bool widens, bool variantsChecked) {
    return std::string(
               "snp\trank\tleft_sequence\tleft_position\tright_sequence\tright_position\tproduct_size"
               "\tleft_tm\tright_tm\tscore\toff_target_products\tleft_binding_sites\tright_binding_sites"
               "\tprimer3_pair_rules") +
           (widens ? "\tdesign_step" : "") +
           (variantsChecked ? "\tleft_known_variants\tright_known_variants" : "");
}

void writePairExport(const resultSections& sections, fastaLoader& contig, int snpPosition,
                     long maxProductSize, std::ostream& out) {
    out << pairExportHeader(sections.designSteps > 0, sections.variantsChecked) << "\n";
    const std::vector<std::size_t> order = passingFirst(sections);
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        // rank is the place in the export and i the row in sections.combinations; the product
        // lists are indexed by i.
        const std::size_t i = order[rank];
        const Primer_pair& pair = sections.combinations[i];
        const Primer_data& left = *pair.left;
        const Primer_data& right = *pair.right;
        // combinationProducts is filled only when the products ranked the pairs, so otherwise they
        // are predicted here.
        const PairProducts products = sections.rankedByProducts ? sections.combinationProducts[i]
                                                                : productsOfPair(left, right, maxProductSize);
        const int leftPosition = contig.local2Global(left.pos),
                  rightPosition = contig.local2Global(right.pos);
        // Both positions are 5' ends and both count: left 1000 and right 1199 give a size of 200.
        // The leading 0LL makes the arithmetic 64-bit, so int positions cannot overflow it.
        out << snpPosition << "\t" << rank + 1 << "\t" << left.seq.toString() << "\t" << leftPosition << "\t"
            << right.seq.toString() << "\t" << rightPosition << "\t"
            << (0LL + rightPosition - leftPosition + 1) << "\t" << left.tm << "\t" << right.tm << "\t"
            << tableNumber(pair.score) << "\t" << offTargetText(products) << "\t" << bindingSitesText(left)
            << "\t" << bindingSitesText(right) << "\t" << pairCheckText(pair, sections.combinationsChecked);
        // Combinations join primers of the same step only, so the left primer's step stands for
        // the pair.
        if (sections.designSteps > 0)
            out << "\t" << left.step;
        if (sections.variantsChecked)
            out << "\t" << left.knownVariants << "\t" << right.knownVariants;
        out << "\n";
    }
}

bool exportPairsOfRun(const resultSections& sections, fastaLoader& contig, const std::string& file,
                      int snpPosition, long maxProductSize, std::string& error) {
    if (file.empty())
        return true;
    std::ostringstream text;
    writePairExport(sections, contig, snpPosition, maxProductSize, text);
    if (!replaceFileContents(file, text.str(), error)) {
        error = "cannot write the pair export (" + std::string(settingKey::PCR_EXPORT_TSV) + "): " + error;
        return false;
    }
    return true;
}
