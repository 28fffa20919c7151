// Products and binding sites as readable cells.
#include "core/report/product_list.h"

#include <algorithm>

#include "core/sequence/fasta_records.h"

// Turns products and binding sites into rows of text cells. ofDatabase loads the record names in
// the order of the file's index, nameOf finds one by a site's subject, and productCells and
// siteCells put that name first. Cells and headings are matched by position alone, so each pair of
// functions must change together: ten columns for a product, seven for a site.
std::optional<RecordNames> RecordNames::ofDatabase(const std::string& fastaPath, std::string& error) {
    std::optional<FastaRecords> records = FastaRecords::open(fastaPath);
    if (!records) {
        error = "cannot read the record names of the database " + fastaPath;
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < records->size(); ++i)
        names.push_back(records->index(static_cast<long>(i)).name);
    return RecordNames(std::move(names));
}

std::string RecordNames::nameOf(long subject) const {
    // subject counts from 0: with three names, 2 gives the third name and 3 gives "#4".
    if (subject >= 0 && static_cast<std::size_t>(subject) < names.size())
        return names[static_cast<std::size_t>(subject)];
    return "#" + std::to_string(subject + 1);
}

std::string productKindText(ProductKind kind) {
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a kind is added.
    switch (kind) {
    case ProductKind::leftRight:
        return "left-right";
    case ProductKind::leftLeft:
        return "left-left";
    case ProductKind::rightRight:
        return "right-right";
    }
    return "";
}

const std::vector<std::string>& productHeadings() {
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference.
    static const std::vector<std::string> headings = {
        "record",     "start",          "end",     "size", "kind", "start_primer", "start_mismatches",
        "end_primer", "end_mismatches", "designed"};
    return headings;
}

std::vector<std::string> productCells(const PairProduct& listed, const RecordNames& records) {
    const PredictedProduct& p = listed.product;
    return {records.nameOf(p.subject),        std::to_string(p.from),      std::to_string(p.to),
            std::to_string(p.size()),         productKindText(p.kind),     p.fromLeft ? "left" : "right",
            std::to_string(p.fromMismatches), p.toLeft ? "left" : "right", std::to_string(p.toMismatches),
            listed.designed ? "yes" : ""};
}

const std::vector<std::string>& siteHeadings() {
    static const std::vector<std::string> headings = {"record",     "start",           "end",     "strand",
                                                      "mismatches", "3end_mismatches", "own_site"};
    return headings;
}

std::vector<std::string> siteCells(const BindingSite& site, const RecordNames& records, const OwnPlace& own) {
    const std::string record = records.nameOf(site.subject);
    // Record, 5' end, direction and an exact match must all agree: a site at the primer's own
    // place with one mismatch is not marked.
    const bool isOwn = record == own.record && site.fivePrime == own.fivePrime &&
                       site.extendsUp == own.extendsUp && site.mismatches == 0;
    // For a downward site the 5' end is the higher position, so min and max put the ends in order:
    // 5' at 1019 and 3' at 1000 give start 1000, end 1019 and "-".
    return {record,
            std::to_string(std::min(site.fivePrime, site.threePrime)),
            std::to_string(std::max(site.fivePrime, site.threePrime)),
            site.extendsUp ? "+" : "-",
            std::to_string(site.mismatches),
            std::to_string(site.threePrimeMismatches),
            isOwn ? "yes" : ""};
}
