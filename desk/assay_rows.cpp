// The result list's section of a design's genotyping assays.
#include "desk/assay_rows.h"

#include "core/report/report_text.h"
#include "core/text/text_utils.h"

namespace {

// "allele_1(C) gaaggtgaccaagttcatgctACGT Tm 61.2": the tail in lower case, as order sheets tell it from the
// part that binds.
std::string oligoText(const AssayOligo& oligo) {
    std::string text = oligoRoleName(oligo.role);
    // A zero allele adds no brackets, so such an oligo's text goes straight from its role name to
    // the tail.
    if (oligo.allele)
        text += std::string("(") + oligo.allele + ")";
    // Only the tail is lowered: tail GAAG and binding part ACGT become gaagACGT, with nothing
    // between them to mark the border but the case.
    text += " " + lowerCase(oligo.tail) + oligo.primer.seq.toString() + " Tm " + oneDecimal(oligo.primer.tm);
    if (!oligo.modifications.empty())
        text += " [" + oligo.modifications + "]";
    return text;
}

// "[specific, 0 off-target] ", as the ranking weighs the assay: specific first, then by its off-target
// products.
std::string standingText(const GenotypingAssay& assay) {
    if (!assay.productsKnown)
        return "[off-target unknown] ";
    const std::string offTarget = assay.capped ? "many" : std::to_string(assay.offTargetProducts);
    return std::string("[") + (assay.specific ? "specific" : "not specific") + ", " + offTarget +
           " off-target] ";
}

// "60+38".
std::string fragmentsText(const std::vector<long>& fragments) {
    std::string text;
    // The plus sign goes before a size only once text holds something: 60 and 38 give "60", then
    // "60+38". An empty list gives an empty text.
    for (long size : fragments)
        text += (text.empty() ? "" : "+") + std::to_string(size);
    return text;
}

std::string productText(const GenotypingAssay& assay) {
    std::string text = "product " + std::to_string(assay.productSize) + " bases";
    // fragments[0] goes with the first allele and fragments[1] with the second. An assay without
    // an enzyme ends at the product size.
    if (const std::optional<EnzymeDigest>& enzyme = assay.enzyme)
        text += "; " + enzyme->name + " " + enzyme->site + ": " + assay.alleles.first + " " +
                fragmentsText(enzyme->fragments[0]) + ", " + assay.alleles.second + " " +
                fragmentsText(enzyme->fragments[1]);
    return text;
}

resultRow assayRow(const GenotypingAssay& assay, std::size_t rank) {
    std::string oligos;
    for (const AssayOligo& oligo : assay.oligos)
        oligos += (oligos.empty() ? "" : "  ") + oligoText(oligo);
    resultRow row{{standingText(assay) + strof2(assay.score), oligos, productText(assay)}, false, {}, {}};
    // The row keeps the assay's address, not a copy. It points into the design's ranked list, so
    // that list must outlive the row and must not be reallocated while the row is in use.
    row.primers.assay = &assay;
    row.primers.assayRank = rank;
    return row;
}

} // namespace

std::string assaySectionTitle(const AssayDesign& design) {
    return std::string("GENOTYPING ASSAYS (") + assayTypeName(design.type) +
           (design.alleles.known() ? ", " + design.alleles.text() : "") + ")";
}

resultSection assaySection(const AssayDesign& design) {
    resultSection section{assaySectionTitle(design), {}};
    for (std::size_t i = 0; i < design.ranked.size(); ++i)
        section.rows.push_back(assayRow(design.ranked[i], i + 1));
    std::string notes;
    for (const std::string& note : design.notes)
        notes += (notes.empty() ? "" : "; ") + note;
    // At most one row is added here. Without assays it carries the notes or, when there are none,
    // a sentence naming the assay type; with assays and no notes the section ends at its last
    // assay.
    if (design.ranked.empty())
        section.rows.push_back(
            {{"no assay",
              notes.empty() ? std::string("the design made no ") + assayTypeName(design.type) + " assay"
                            : notes,
              ""},
             false,
             {},
             {}});
    else if (!notes.empty())
        section.rows.push_back({{"note", notes, ""}, false, {}, {}});
    return section;
}
