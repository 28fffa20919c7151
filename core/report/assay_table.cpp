// The ASSAY TABLE: one row a candidate genotyping assay, best first.
#include "core/report/assay_table.h"

#include <vector>

#include "core/report/report_text.h"
#include "core/report/text_report.h"

namespace {

// Turns a finished assay design into one tab-separated table, or into a single line and the notes
// when no assay was ranked. The roles of the first ranked assay fix the oligo columns once, and
// the heading and the rows both walk that list, so each cell stays under its heading. The two
// enzyme columns depend on the design's type in both places for the same reason. The fragment and
// count functions outside the namespace hold no state and read just the assay or list passed in.
const char* const TITLE = "ASSAY TABLE";

// The oligo columns in the order of the best assay's oligos: every assay of a design has the same roles.
std::vector<OligoRole> rolesOf(const AssayDesign& design) {
    // front() needs at least one ranked assay; writeAssayTable returns before this call when the
    // ranking is empty.
    std::vector<OligoRole> roles;
    for (const AssayOligo& oligo : design.ranked.front().oligos)
        roles.push_back(oligo.role);
    return roles;
}

std::string heading(const AssayDesign& design, const std::vector<OligoRole>& roles) {
    std::string text = "Rank";
    for (const OligoRole role : roles)
        text += std::string("\t") + oligoRoleName(role) + " pos,len tail+Sequence Tm";
    text += "\tProduct size\tOff-target products\tSpecific";
    if (design.type == AssayType::caps)
        text += "\tEnzyme\tFragments";
    return text;
}

// As the pair tables write a primer, pos being the contig position of its 5' end; the tail, when it has one,
// before the binding part.
std::string oligoCell(const AssayOligo* oligo) {
    // An assay without an oligo of this role still fills its column, so the later cells don't
    // shift.
    if (!oligo)
        return "-";
    // start and end are both inclusive with start the lower, so a minus-strand oligo's 5' end is
    // its end: 101 to 120 reads "120,20" there and "101,20" on the plus strand.
    const long fivePrime = oligo->plusStrand ? oligo->start : oligo->end;
    return std::to_string(fivePrime) + "," + std::to_string(oligo->end - oligo->start + 1) + " " +
           (oligo->tail.empty() ? "" : oligo->tail + "+") + oligo->primer.seq.toString() + " " +
           (oligo->primer.tm == 0.0 ? "-" : oneDecimal(oligo->primer.tm));
}

void assayRow(std::size_t rank, const GenotypingAssay& assay, const std::vector<OligoRole>& roles, bool caps,
              std::ostream& out) {
    std::string row = std::to_string(rank);
    for (const OligoRole role : roles)
        row += "\t" + oligoCell(assay.oligo(role));
    row += "\t" + std::to_string(assay.productSize) + "\t" + offTargetText(productsOf(assay)) + "\t" +
           (assay.specific ? "yes" : "no");
    // The design's type is tested, not the assay's enzyme, so a row without an enzyme still gets
    // both columns, as dashes.
    if (caps)
        row += assay.enzyme
                   ? "\t" + assay.enzyme->name + " " + assay.enzyme->site + "\t" + fragmentsText(assay)
                   : "\t-\t-";
    out << row << "\n";
}

std::string noAssayLine(const AssayDesign& design) {
    const std::string alleles = design.alleles.text();
    return std::string("No ") + assayTypeName(design.type) + " assay" +
           (alleles.empty() ? "" : " for the alleles " + alleles) + ".";
}

} // namespace

PairProducts productsOf(const GenotypingAssay& assay) {
    PairProducts products;
    products.known = assay.productsKnown;
    products.offTarget = assay.offTargetProducts;
    products.capped = assay.capped;
    return products;
}

std::string fragmentSizes(const std::vector<long>& fragments) {
    std::string text;
    for (const long size : fragments)
        text += (text.empty() ? "" : "+") + std::to_string(size);
    return text;
}

std::string fragmentsText(const GenotypingAssay& assay) {
    // The enzyme is dereferenced below, so an assay without one has to leave here.
    if (!assay.enzyme)
        return "";
    std::string text;
    // One index picks both the allele's letter and its fragment list, so the two must be kept in
    // the same order.
    for (int allele = 0; allele < 2; ++allele)
        text += std::string(allele == 0 ? "" : "  ") + assay.alleles[allele] + ": " +
                fragmentSizes(assay.enzyme->fragments[allele]);
    return text;
}

void writeAssayTable(const AssayDesign& design, std::ostream& out) {
    if (design.ranked.empty()) {
        tableHead(TITLE, noAssayLine(design), out);
        for (const std::string& note : design.notes)
            out << note << "\n";
        tableEnd(out);
        return;
    }
    const std::vector<OligoRole> roles = rolesOf(design);
    tableHead(TITLE, heading(design, roles), out);
    for (std::size_t i = 0; i < design.ranked.size(); ++i)
        assayRow(i + 1, design.ranked[i], roles, design.type == AssayType::caps, out);
    tableEnd(out);
}
