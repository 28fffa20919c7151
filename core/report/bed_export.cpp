// The best pairs as a BED file for genome browsers.
#include "core/report/bed_export.h"

#include <sstream>
#include <vector>

#include "core/config/setting_keys.h"
#include "core/design/pair_products.h"
#include "core/report/order_sheet.h"
#include "core/sequence/fasta_index.h"
#include "core/system/atomic_write.h"

namespace {

// itemRgb: a product made alone, one made with others, one whose others are unknown; primers.
const char* const SPECIFIC_RGB = "0,120,0";
const char* const OFF_TARGET_RGB = "190,0,0";
const char* const UNKNOWN_RGB = "100,100,100";
const char* const PRIMER_RGB = "0,70,170";

// One BED12 line of a feature from start (0-based) to end (exclusive) with the given blocks, each a start
// relative to start and a size.
void writeFeature(const std::string& chrom, long long start, long long end, const std::string& name,
                  int score, char strand, const char* rgb,
                  const std::vector<std::pair<long long, int>>& blocks, std::ostream& out) {
    // Sizes and starts grow together, so entry n of one list belongs to entry n of the other, as
    // BED12 requires.
    std::string sizes, starts;
    for (const auto& [blockStart, size] : blocks) {
        sizes += (sizes.empty() ? "" : ",") + std::to_string(size);
        starts += (starts.empty() ? "" : ",") + std::to_string(blockStart);
    }
    // The second start and end are BED's thick range; repeating the feature's own bounds draws the
    // blocks at full height.
    out << chrom << "\t" << start << "\t" << end << "\t" << name << "\t" << score << "\t" << strand << "\t"
        << start << "\t" << end << "\t" << rgb << "\t" << blocks.size() << "\t" << sizes << "\t" << starts
        << "\n";
}

const char* productRgb(const PairProducts& products) {
    // Tested first because the off-target count means nothing while the products are unknown.
    if (!products.known)
        return UNKNOWN_RGB;
    return specific(products) ? SPECIFIC_RGB : OFF_TARGET_RGB;
}

} // namespace

void writeBedExport(const resultSections& sections, fastaLoader& contig, const RunSettings& run,
                    std::ostream& out) {
    const std::string chrom = recordNameOf(contig.getHeader());
    const std::string snp = orderSnpName(contig, run);
    out << "track name=\"" << snp << " pairs\" description=\"Quorlen: the best primer pairs for SNP " << chrom
        << ":" << run.target.snpPosition << ", best first\" itemRgb=\"On\"\n";
    // The order holds indexes into combinations, not pairs; rank is the place in it, and i is what
    // the parallel lists are read by.
    const std::vector<std::size_t> order = passingFirst(sections);
    for (std::size_t rank = 0; rank < order.size() && rank < BED_PAIRS; ++rank) {
        const std::size_t i = order[rank];
        const Primer_pair& pair = sections.combinations[i];
        // Stopping here instead of skipping relies on passingFirst placing each pair that keeps
        // the rules before those that break one.
        if (!pair.brokenRule.empty())
            break;
        const Primer_data& left = *pair.left;
        const Primer_data& right = *pair.right;
        // Counts made for the ranking are reused; otherwise they are worked out here under the
        // run's product size limit.
        const PairProducts products = sections.rankedByProducts
                                          ? sections.combinationProducts[i]
                                          : productsOfPair(left, right, run.ranking.maxProductSize);
        // Positions count from 1 and each pos is a primer's 5' end. With the left at 101 and the
        // right at 300, start is 100 and end stays 300, since an inclusive end counted from 1
        // equals an exclusive one counted from 0; the product is 200 bases.
        const long long start = contig.local2Global(left.pos) - 1LL, end = contig.local2Global(right.pos);
        const std::string name = snp + "_pair" + std::to_string(rank + 1);
        // With ten pairs the step is 100: the first scores 1000, the second 900 and the tenth 100,
        // within BED's range of 0 to 1000.
        const int score = static_cast<int>(1000 - rank * (1000 / BED_PAIRS));
        // The second block must finish exactly at the feature's end: for a 200-base product and a
        // 20-base right primer it starts at 180.
        writeFeature(chrom, start, end, name, score, '+', productRgb(products),
                     {{0, left.len}, {end - start - right.len, right.len}}, out);
        writeFeature(chrom, start, start + left.len, name + "_left", score, '+', PRIMER_RGB, {{0, left.len}},
                     out);
        writeFeature(chrom, end - right.len, end, name + "_right", score, '-', PRIMER_RGB, {{0, right.len}},
                     out);
    }
}

bool exportBedOfRun(const resultSections& sections, fastaLoader& contig, const RunSettings& run,
                    std::string& error) {
    // No path means no export was asked for, which counts as success.
    if (run.exports.bed.empty())
        return true;
    std::ostringstream text;
    // The text is built whole in memory first, so the file is replaced by a complete export.
    writeBedExport(sections, contig, run, text);
    if (!replaceFileContents(run.exports.bed, text.str(), error)) {
        error = "cannot write the BED export (" + std::string(settingKey::EXPORT_BED) + "): " + error;
        return false;
    }
    return true;
}
