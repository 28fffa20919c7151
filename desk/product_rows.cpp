// The products window's rows for a pair, a single primer or an assay.
#include "desk/product_rows.h"

#include <functional>
#include <optional>

#include "core/design/assay_products.h"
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

// Empty unless the primer is capped, so callers can append it unasked. A capped primer must have
// its bindingSites, since they are dereferenced for the count.
std::string cappedNote(const Primer_data& primer) {
    return primer.bindingSitesCapped
               ? "; " + primer.name + " binds at more than " + std::to_string(primer.bindingSites->size()) +
                     " sites: only the first ones found count"
               : "";
}

// Appends the products to the listing's rows, the designed one first among them, where it is found at once;
// the others in the order of their places. Returns how many of them are the designed one.
std::size_t appendProducts(productsListing& listing, const std::vector<PairProduct>& products,
                           const RecordNames& records) {
    // Where this group starts. The listing may already hold earlier groups and this group's
    // heading row, and the designed product must go below those, not to the top of the window.
    const std::size_t first = listing.rows.size();
    std::size_t designed = 0;
    for (const PairProduct& listed : products) {
        // The position is worked out anew for each product because insert can reallocate rows and
        // invalidate older iterators. With first at 4 and products A, B (designed), C, the rows
        // from 4 on end up as B, A, C.
        const auto at =
            listed.designed ? listing.rows.begin() + static_cast<long>(first) : listing.rows.end();
        listing.rows.insert(at, productCells(listed, records));
        designed += listed.designed;
    }
    return designed;
}

// "3 products of at most 4000 bases, 1 the designed one".
std::string productsCount(std::size_t products, std::size_t designed, long maxProductSize) {
    return plural(products, "product") + " of at most " + std::to_string(maxProductSize) + " bases, " +
           (designed ? "1 the designed one" : "none the designed one");
}

// "allele_1 + common": the oligos in the assay's order, whichever way they face.
std::string combinationName(const AssayCombination& combination) {
    // Compares addresses: the order matches the assay's as long as both pointers lead into the
    // same oligos vector. std::less gives a consistent order for pointers, which a bare < does not
    // promise for unrelated ones.
    const bool leftFirst = std::less<const AssayOligo*>()(combination.left, combination.right);
    const AssayOligo& first = leftFirst ? *combination.left : *combination.right;
    const AssayOligo& second = leftFirst ? *combination.right : *combination.left;
    return std::string(oligoRoleName(first.role)) + " + " + oligoRoleName(second.role);
}

// "allele_1(C) A1 GAAGG..ACGT": the oligo as ordered, tail included.
std::string orderedOligo(const AssayOligo& oligo) {
    // An allele of zero means the oligo belongs to none, and the brackets are left out.
    return std::string(oligoRoleName(oligo.role)) +
           (oligo.allele ? std::string("(") + oligo.allele + ")" : std::string()) + " " + oligo.primer.name +
           " " + oligo.orderedSequence();
}

// "not specific, 2 off-target products, probes within products included".
std::string assayStanding(const GenotypingAssay& assay) {
    // Tested first, so that neither the verdict nor the count is quoted when the products are not
    // known.
    if (!assay.productsKnown)
        return "off-target products unknown (the search told no alignments for an oligo)";
    // With capped set, the word "many" stands in place of the stored number.
    return std::string(assay.specific ? "specific" : "not specific") + ", " +
           (assay.capped ? std::string("many") : std::to_string(assay.offTargetProducts)) +
           " off-target products in all" +
           (assay.type == AssayType::taqman ? ", probes within products included" : "");
}

} // namespace

productsListing pairProductsListing(const Primer_data& left, const Primer_data& right, long maxProductSize,
                                    const RecordNames& records) {
    productsListing listing{
        "Quorlen: products of " + left.name + " / " + right.name, "", readable(productHeadings()), {}, {}};
    const std::string pair =
        left.name + " " + left.seq.toString() + " with " + right.name + " " + right.seq.toString();
    // A null bindingSites means unknown, which is not the same as a list with no sites. This
    // return comes before the product search and before cappedNote, which needs the sites; the
    // headings stay, so the window shows an empty list under the note.
    if (!left.bindingSites || !right.bindingSites) {
        listing.note = pair + ": where they bind is unknown (the search told no alignments)";
        return listing;
    }
    // Must run before the note is put together, which takes the number of products from
    // listing.rows.size(). That works here because a pair's listing has no heading rows.
    const std::size_t designed =
        appendProducts(listing, pairProductList(left, right, maxProductSize), records);
    listing.note = pair + ": " + productsCount(listing.rows.size(), designed, maxProductSize) +
                   cappedNote(left) + cappedNote(right);
    return listing;
}

// Builds one group per combination: a heading row, then its products. The text of each heading is
// gathered in the note as well, between the oligos and the assay's standing.
productsListing assayProductsListing(const GenotypingAssay& assay, std::size_t rank, long maxProductSize,
                                     const RecordNames& records) {
    const std::string named = std::string(assayTypeName(assay.type)) + " assay " + std::to_string(rank);
    productsListing listing{"Quorlen: products of " + named, "", readable(productHeadings()), {}, {}};
    std::string oligos, groups, capped;
    for (const AssayOligo& oligo : assay.oligos) {
        oligos += (oligos.empty() ? "" : ", ") + orderedOligo(oligo);
        capped += cappedNote(oligo.primer);
    }
    for (const AssayCombination& combination : combinationsOf(assay)) {
        // Kept as an index, not a reference or iterator, because the rows appended below can move
        // the vector's storage.
        const std::size_t heading = listing.rows.size();
        listing.headingRows.push_back(heading);
        // The heading row gets a cell for each column, empty but for the first. The list widget
        // reads one text per column from every row, so a shorter row would make it read past the
        // end.
        listing.rows.emplace_back(listing.headings.size());
        std::string group = combinationName(combination) + ": ";
        // One combination with unknown sites does not end the listing: it keeps its heading, gets
        // no products, and the loop goes on to the next.
        if (!combination.left->primer.bindingSites || !combination.right->primer.bindingSites) {
            group += "where they bind is unknown";
        } else {
            const std::vector<PairProduct> products = combinationProducts(combination, maxProductSize);
            // The products land right below the heading row added above, the designed one next to
            // it.
            group +=
                productsCount(products.size(), appendProducts(listing, products, records), maxProductSize);
        }
        // Filled in last, since the text holds counts known only after the products are listed.
        listing.rows[heading].front() = group;
        groups += group + "; ";
    }
    listing.note =
        named + " (" + assay.alleles.text() + "; " + oligos + "): " + groups + assayStanding(assay) + capped;
    return listing;
}

productsListing primerSitesListing(const Primer_data& primer, const RecordNames& records,
                                   const OwnPlace& own) {
    productsListing listing{"Quorlen: binding sites of " + primer.name, "", readable(siteHeadings()), {}, {}};
    const std::string named = primer.name + " " + primer.seq.toString();
    if (!primer.bindingSites) {
        listing.note = named + ": where it binds is unknown (the search told no alignments)";
        return listing;
    }
    for (const BindingSite& site : *primer.bindingSites) {
        std::vector<std::string> cells = siteCells(site, records, own);
        // Relies on siteCells putting its own-site mark, "yes", in the last column. It is read
        // before cells is moved from on the next step.
        const bool ownSite = cells.back() == "yes";
        // The primer's own site goes to the front; the others keep the order of bindingSites.
        listing.rows.insert(ownSite ? listing.rows.begin() : listing.rows.end(), std::move(cells));
    }
    listing.note = named + ": " + plural(listing.rows.size(), "binding site") + cappedNote(primer);
    return listing;
}

// The row must open a listing: without an assay, left is dereferenced unchecked.
productsListing listingOfRow(const listedPrimers& row, const std::string& database, long maxProductSize,
                             fastaLoader& contig) {
    std::string error;
    std::optional<RecordNames> records = RecordNames::ofDatabase(database, error);
    // The headings are left empty as well, which makes showProductsWindow show the error as a note
    // with no list below it.
    if (!records)
        return {"Quorlen: products", error, {}, {}, {}};
    // The assay is tested first because an assay's row carries no primers.
    if (row.assay)
        return assayProductsListing(*row.assay, row.assayRank, maxProductSize, *records);
    if (row.right)
        return pairProductsListing(*row.left, *row.right, maxProductSize, *records);
    // A single primer's own site is told by three things: the record named in the contig's header,
    // its position converted by local2Global, and the side it was listed on.
    const OwnPlace own{recordNameOf(contig.getHeader()), contig.local2Global(row.left->pos), row.leftSide};
    return primerSitesListing(*row.left, *records, own);
}
