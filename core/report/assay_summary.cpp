// The summary's lines on a design's genotyping assays.
#include "core/report/assay_summary.h"

#include <string>

#include "core/config/setting_keys.h"
#include "core/report/assay_table.h"
#include "core/report/report_text.h"
#include "core/sequence/binding_site.h"

namespace {

// Puts a design's best genotyping assay into words. writeBestAssay takes the first ranked assay,
// so the order of that list decides what is shown, and joins the verdict of assaySpecificity with
// a line for each oligo, the product size and, where there is an enzyme, the fragments of both
// alleles. The design's notes follow even when no assay was found. The small helpers return
// phrases that bring their own leading blank or bracket, or nothing, so that sentences read well
// either way.
std::string allelesPhrase(const SnpAlleles& alleles) {
    return alleles.known() ? " for " + alleles.text() : "";
}

} // namespace

// The order of the tests matters: the off-target count is only quoted once the products are known
// and no oligo went past the site limit, as otherwise the number would mean little.
std::string assaySpecificity(const GenotypingAssay& assay) {
    if (assay.specific)
        return "specific, each of its primer combinations makes its designed product only.";
    if (!assay.productsKnown)
        return "specificity unknown, since where its oligos bind is unknown.";
    if (assay.capped)
        return std::string("not specific: an oligo binds at more sites than ") +
               settingKey::PCR_SEARCH_SITE_LIMIT + " counts, so its products cannot all be counted.";
    if (assay.offTargetProducts == 0)
        return "not specific: a combination of its primers does not make exactly its designed product.";
    return "not specific, as no candidate is: it makes the fewest off-target products, " +
           std::to_string(assay.offTargetProducts) + ".";
}

namespace {

// A note of the design as a sentence of its own.
std::string noteSentence(const std::string& note) {
    // The empty test comes first because back() needs at least one character; a note that already
    // ends in a full stop gets no second one.
    return "Note: " + note + (!note.empty() && note.back() == '.' ? "" : ".");
}

// The allele an oligo carries, as on the plus strand; one on the minus strand carries its complement.
std::string alleleNote(const AssayOligo& oligo) {
    // A zero character means the oligo carries no allele. A G on the plus strand gives " (G)", on
    // the minus strand " (G, as C on the minus strand)".
    if (!oligo.allele)
        return "";
    std::string note = std::string(" (") + oligo.allele;
    if (!oligo.plusStrand)
        note += ", as " + otherStrand(std::string(1, oligo.allele)) + " on the minus strand";
    return note + ")";
}

// Each allele's fragments: "the G allele's product into 63+123 and the A allele's into 63+38+85".
std::string digestText(const GenotypingAssay& assay) {
    // Needs assay.enzyme to be set, which the caller tests. The same index picks the allele and
    // its fragments, so both must be in one order.
    std::string text;
    for (int allele = 0; allele < 2; ++allele)
        text += std::string(allele == 0 ? "the " : " and the ") + assay.alleles[allele] + " allele's" +
                (allele == 0 ? " product" : "") + " into " + fragmentSizes(assay.enzyme->fragments[allele]);
    return text;
}

void writeOligo(const AssayOligo& oligo, std::ostream& out) {
    std::string line = std::string("  ") + oligoRoleName(oligo.role) + alleleNote(oligo) + ": 5'-" +
                       oligo.orderedSequence() + "-3', ";
    // orderedSequence is printed whole, so this tells the reader how many of its first bases are
    // tail; the positions that follow are those of the binding part.
    if (!oligo.tail.empty())
        line += "its " + std::to_string(oligo.tail.size()) + "-base tail, then the binding part ";
    line += (oligo.plusStrand ? "on the plus strand at " : "on the minus strand at ") +
            std::to_string(oligo.start) + " to " + std::to_string(oligo.end) + ", " +
            primerFigures(oligo.primer);
    if (oligo.deliberateMismatches > 0)
        line += ", " + std::to_string(oligo.deliberateMismatches) + " deliberate mismatch" +
                (oligo.deliberateMismatches == 1 ? "" : "es");
    if (!oligo.modifications.empty())
        line += ", with " + oligo.modifications;
    out << line << "\n";
}

} // namespace

void writeBestAssay(const AssayDesign& design, std::ostream& out) {
    const std::string type = assayTypeName(design.type);
    // front() on an empty list would be undefined, so a design without candidates gets its own
    // sentence, with the alleles taken from the design instead of an assay.
    if (design.ranked.empty())
        writeParagraph("Best " + type + " assay: none" + allelesPhrase(design.alleles) + ".", out);
    else {
        const GenotypingAssay& best = design.ranked.front();
        writeParagraph("Best " + type + " assay" + allelesPhrase(best.alleles) +
                           " (the first row of the ASSAY TABLE): " + assaySpecificity(best) +
                           " Its oligos as they are ordered, 5' to 3':",
                       out);
        for (const AssayOligo& oligo : best.oligos)
            writeOligo(oligo, out);
        out << "  product: " << best.productSize << " bases"
            << (best.type == AssayType::kasp ? " without the tails" : "") << ".\n";
        if (best.enzyme)
            out << "  enzyme: " << best.enzyme->name << " (" << best.enzyme->site << ") cuts "
                << digestText(best) << ".\n";
    }
    for (const std::string& note : design.notes)
        writeParagraph(noteSentence(note), out);
}
