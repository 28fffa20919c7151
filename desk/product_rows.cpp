// The products window's rows for a pair or a single primer.
#include "desk/product_rows.h"

#include <optional>

#include "core/sequence/fasta_index.h"

namespace {

// A file's column names as a person reads them: "start_mismatches" as "start mismatches".
std::vector<std::string> readable(const std::vector<std::string>& headings) {
    std::vector<std::string> shown;
    for (std::string heading : headings) {
        for (char& c : heading)
            if (c == '_')
                c = ' ';
        shown.push_back(heading);
    }
    return shown;
}

std::string plural(std::size_t count, const std::string& word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::string cappedNote(const Primer_data& primer) {
    return primer.bindingSitesCapped
               ? "; " + primer.name + " binds at more than " + std::to_string(primer.bindingSites->size()) +
                     " sites: only the first ones found count"
               : "";
}

} // namespace

productsListing pairProductsListing(const Primer_data& left, const Primer_data& right, long maxProductSize,
                                    const RecordNames& records) {
    productsListing listing{
        "Quorlen: products of " + left.name + " / " + right.name, "", readable(productHeadings()), {}};
    const std::string pair =
        left.name + " " + left.seq.toString() + " with " + right.name + " " + right.seq.toString();
    if (!left.bindingSites || !right.bindingSites) {
        listing.note = pair + ": where they bind is unknown (the search told no alignments)";
        return listing;
    }
    std::size_t designed = 0;
    for (const PairProduct& listed : pairProductList(left, right, maxProductSize)) {
        // The designed product first, where it is found at once; the others in the order of their places.
        listing.rows.insert(listed.designed ? listing.rows.begin() : listing.rows.end(),
                            productCells(listed, records));
        designed += listed.designed;
    }
    listing.note = pair + ": " + plural(listing.rows.size(), "product") + " of at most " +
                   std::to_string(maxProductSize) + " bases, " +
                   (designed ? "1 the designed one" : "none the designed one") + cappedNote(left) +
                   cappedNote(right);
    return listing;
}

productsListing primerSitesListing(const Primer_data& primer, const RecordNames& records,
                                   const OwnPlace& own) {
    productsListing listing{"Quorlen: binding sites of " + primer.name, "", readable(siteHeadings()), {}};
    const std::string named = primer.name + " " + primer.seq.toString();
    if (!primer.bindingSites) {
        listing.note = named + ": where it binds is unknown (the search told no alignments)";
        return listing;
    }
    for (const BindingSite& site : *primer.bindingSites) {
        std::vector<std::string> cells = siteCells(site, records, own);
        const bool ownSite = cells.back() == "yes";
        listing.rows.insert(ownSite ? listing.rows.begin() : listing.rows.end(), std::move(cells));
    }
    listing.note = named + ": " + plural(listing.rows.size(), "binding site") + cappedNote(primer);
    return listing;
}

productsListing listingOfRow(const listedPrimers& row, const std::string& database, long maxProductSize,
                             fastaLoader& contig) {
    std::string error;
    std::optional<RecordNames> records = RecordNames::ofDatabase(database, error);
    if (!records)
        return {"Quorlen: products", error, {}, {}};
    if (row.right)
        return pairProductsListing(*row.left, *row.right, maxProductSize, *records);
    const OwnPlace own{recordNameOf(contig.getHeader()), contig.local2Global(row.left->pos), row.leftSide};
    return primerSitesListing(*row.left, *records, own);
}
