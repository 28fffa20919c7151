// The order sheet: the oligos of the best assay or pair, as a TSV.
#include "core/report/order_sheet.h"

#include <cctype>
#include <sstream>

#include "core/config/setting_keys.h"
#include "core/report/report_text.h"
#include "core/sequence/fasta_index.h"
#include "core/sequence/genotyping_assay.h"
#include "core/system/atomic_write.h"

// Turns the best result of a run into rows for an oligo supplier. exportOrderSheet drives the
// work: oligosToOrder picks the assay or pair and names its oligos through orderSnpName,
// writeOrderSheet renders them in memory, and the finished text replaces the file's contents. The
// seven columns named here must match the fields of orderSheetRow in number and order.
const char* const ORDER_SHEET_HEADER = "name\tsequence\tlength\ttm\tmodifications\tscale\tpurification";

namespace {

// A record name as an oligo's name: suppliers' forms take letters, digits, '.', '-' and '_' alone, so an
// NCBI-style "gi|9626243|ref|NC_001416.1|" becomes "gi_9626243_ref_NC_001416.1_".
std::string orderableName(std::string name) {
    // The cast matters for bytes above 127, such as those of UTF-8 text: as a negative char they
    // would be undefined input to isalnum.
    for (char& letter : name)
        if (!std::isalnum(static_cast<unsigned char>(letter)) && letter != '.' && letter != '-' &&
            letter != '_')
            letter = '_';
    return name;
}

} // namespace

std::string orderSnpName(fastaLoader& contig, const RunSettings& run) {
    // A name from the settings is used as it stands; just the contig's record name goes through
    // orderableName.
    if (!run.assay.snpName.empty())
        return run.assay.snpName;
    return orderableName(recordNameOf(contig.getHeader())) + "_" + std::to_string(run.target.snpPosition);
}

std::vector<OrderedOligo> oligosToOrder(const resultSections& sections, const primerSet& set,
                                        fastaLoader& contig, const RunSettings& run) {
    const std::string snp = orderSnpName(contig, run);
    std::vector<OrderedOligo> oligos;
    // A set with assays does not fall back to its best pair: when none is ranked the list is empty
    // and the sheet holds its header alone.
    if (set.assays) {
        if (set.assays->ranked.empty())
            return oligos;
        const GenotypingAssay& best = set.assays->ranked.front();
        const std::string prefix = snp + "_" + assayTypeName(best.type) + "_";
        for (const AssayOligo& oligo : best.oligos)
            oligos.push_back({prefix + oligoRoleName(oligo.role), oligo.orderedSequence(), oligo.primer.tm,
                              oligo.modifications});
        return oligos;
    }
    // Gives no row when there are no combinations or each one breaks a pair rule, so such a pair
    // is not ordered.
    const std::optional<std::size_t> best = bestPairRow(sections);
    if (!best)
        return oligos;
    const Primer_pair& pair = sections.combinations[*best];
    const std::string prefix = snp + "_" + assayTypeName(AssayType::pair) + "_";
    oligos.push_back({prefix + oligoRoleName(OligoRole::left), pair.left->seq.toString(), pair.left->tm, ""});
    oligos.push_back(
        {prefix + oligoRoleName(OligoRole::right), pair.right->seq.toString(), pair.right->tm, ""});
    return oligos;
}

std::string orderSheetRow(const OrderedOligo& oligo) {
    // The length counts the whole ordered sequence, tail included, while tm belongs to the binding
    // part. A tm of 0 leaves its cell empty, and the two closing tabs make the empty scale and
    // purification cells.
    return oligo.name + "\t" + oligo.sequence + "\t" + std::to_string(oligo.sequence.size()) + "\t" +
           (oligo.tm == 0.0 ? "" : oneDecimal(oligo.tm)) + "\t" + oligo.modifications + "\t\t";
}

void writeOrderSheet(const std::vector<OrderedOligo>& oligos, std::ostream& out) {
    out << ORDER_SHEET_HEADER << "\n";
    for (const OrderedOligo& oligo : oligos)
        out << orderSheetRow(oligo) << "\n";
}

bool exportOrderSheet(const resultSections& sections, const primerSet& set, fastaLoader& contig,
                      const RunSettings& run, std::string& error) {
    if (run.exports.order.empty())
        return true;
    std::ostringstream text;
    writeOrderSheet(oligosToOrder(sections, set, contig, run), text);
    if (!replaceFileContents(run.exports.order, text.str(), error)) {
        error = "cannot write the order sheet (" + std::string(settingKey::EXPORT_ORDER) + "): " + error;
        return false;
    }
    return true;
}
