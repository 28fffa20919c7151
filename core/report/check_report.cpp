// The blocks of a primer check, each table's columns padded to their widest cell.
#include "core/report/check_report.h"

#include <algorithm>

namespace {

using Row = std::vector<std::string>;

// Rows indented under their heading, each column as wide as its widest cell.
std::string paddedTable(const std::vector<Row>& rows) {
    std::vector<std::size_t> widths;
    for (const Row& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths.resize(std::max(widths.size(), row.size()));
            widths[i] = std::max(widths[i], row[i].size());
        }
    std::string text;
    for (const Row& row : rows) {
        std::string line = "   ";
        for (std::size_t i = 0; i < row.size(); ++i)
            line += " " + row[i] + (i + 1 < row.size() ? std::string(widths[i] - row[i].size(), ' ') : "");
        text += line + "\n";
    }
    return text;
}

// The cells of the export's layout, less its last column (the designed product, the primer's own site),
// which a primer the run did not design has none of.
Row withoutLast(Row cells) {
    cells.pop_back();
    return cells;
}

std::string counted(std::size_t count, const std::string& thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string primerPart(const CheckedPrimer& primer, const RecordNames& records) {
    std::string text = "  " + primer.role + " " + primer.written;
    if (primer.expansions.size() > 1)
        text += " (" + counted(primer.expansions.size(), "expansion") + ")";
    text += ": " + std::string(primer.capped ? "more than " : "") +
            counted(primer.sites.size(), "binding site") + "\n";
    if (primer.sites.empty())
        return text;
    std::vector<Row> rows{withoutLast(siteHeadings())};
    rows.front().push_back("expansion");
    const OwnPlace none;
    for (const CheckedSite& site : primer.sites) {
        rows.push_back(withoutLast(siteCells(site.site, records, none)));
        rows.back().push_back(site.expansion);
    }
    return text + paddedTable(rows);
}

std::string productPart(const PairCheck& check, const RecordNames& records) {
    std::string text = "  products: " + std::to_string(check.products.size()) + "\n";
    if (check.products.empty())
        return text;
    std::vector<Row> rows{withoutLast(productHeadings())};
    for (const PredictedProduct& product : check.products)
        rows.push_back(withoutLast(productCells({product, false}, records)));
    return text + paddedTable(rows);
}

} // namespace

void writeCheckBlock(const PairCheck& check, const RecordNames& records, std::ostream& out) {
    const std::string label = checkedPairLabel(check.pair);
    if (!check.refusal.empty()) {
        out << "== " + label + ": not checked: " + check.refusal + "\n\n" << std::flush;
        return;
    }
    std::string block = "== " + label + ": " + checkVerdict(check) + "\n";
    for (const CheckedPrimer& primer : check.primers)
        block += primerPart(primer, records);
    block += productPart(check, records) + "\n";
    out << block << std::flush;
}
