// The predicted products of the ranked pairs as a TSV file.
#include "core/report/product_export.h"

#include <sstream>
#include <vector>

#include "core/config/setting_keys.h"
#include "core/system/atomic_write.h"

// Lists the predicted products of each ranked pair, one line a product. exportProductsOfRun first
// gets the record names, then writeProductExport walks the pairs in passingFirst's order, which
// the pair export also uses, so a rank means the same pair in both files. Four pair columns come
// first and the rest follow productHeadings, whose order productCells has to keep.
std::string productExportHeader() {
    std::string header = "snp\trank\tleft_sequence\tright_sequence";
    for (const std::string& heading : productHeadings())
        header += "\t" + heading;
    return header;
}

void writeProductExport(const resultSections& sections, int snpPosition, long maxProductSize,
                        const RecordNames& records, std::ostream& out) {
    out << productExportHeader() << "\n";
    const std::vector<std::size_t> order = passingFirst(sections);
    // The rank advances for a pair without products too, so ranks can skip: if the second of three
    // pairs has none, the file shows 1 and 3.
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        const Primer_pair& pair = sections.combinations[order[rank]];
        const std::string pairCells = std::to_string(snpPosition) + "\t" + std::to_string(rank + 1) + "\t" +
                                      pair.left->seq.toString() + "\t" + pair.right->seq.toString();
        for (const PairProduct& listed : pairProductList(*pair.left, *pair.right, maxProductSize)) {
            out << pairCells;
            for (const std::string& cell : productCells(listed, records))
                out << "\t" << cell;
            out << "\n";
        }
    }
}

namespace {

// Record names are needed only where binding sites are known; where none are (a search that told no
// alignments), the database need not be readable.
bool anySitesKnown(const resultSections& sections) {
    // One pair with sites known for both primers is enough to need the names; sites known for one
    // primer alone do not count.
    for (const Primer_pair& pair : sections.combinations)
        if (pair.left->bindingSites && pair.right->bindingSites)
            return true;
    return false;
}

} // namespace

bool exportProductsOfRun(const resultSections& sections, const std::string& file, const std::string& database,
                         int snpPosition, long maxProductSize, std::string& error) {
    if (file.empty())
        return true;
    const std::string failed =
        "cannot write the products export (" + std::string(settingKey::PCR_EXPORT_PRODUCTS) + "): ";
    // When no sites are known an empty name list is used and the database is not opened, so an
    // empty optional here can only mean that reading the names failed.
    std::optional<RecordNames> records =
        anySitesKnown(sections) ? RecordNames::ofDatabase(database, error) : RecordNames({});
    if (!records) {
        error = failed + error;
        return false;
    }
    std::ostringstream text;
    writeProductExport(sections, snpPosition, maxProductSize, *records, text);
    if (!replaceFileContents(file, text.str(), error)) {
        error = failed + error;
        return false;
    }
    return true;
}
