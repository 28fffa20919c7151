// The summary's lines on a design's genotyping assays.
#include "core/report/assay_summary.h"

#include <string>

#include "core/config/setting_keys.h"
#include "core/report/assay_table.h"
#include "core/report/report_text.h"

namespace {

std::string allelesPhrase(const SnpAlleles& alleles) {
    return alleles.known() ? " for " + alleles.text() : "";
}

// Whether the best assay makes its designed products only, in words; the ranking puts specific assays first,
// so an unspecific best one means every candidate is.
std::string specificity(const GenotypingAssay& assay) {
    if (assay.specific)
        return "specific, each of its primer combinations makes its designed product only.";
    if (!assay.productsKnown)
        return "specificity unknown, since where its oligos bind is unknown.";
    if (assay.capped)
        return std::string("not specific: an oligo of every candidate binds at more sites than ") +
               settingKey::PCR_SEARCH_SITE_LIMIT + " counts.";
    if (assay.offTargetProducts == 0)
        return "not specific: a probe lies in a product its pair makes elsewhere.";
    return "not specific: every candidate would also amplify elsewhere in the database; this one makes the "
           "fewest such products, " +
           std::to_string(assay.offTargetProducts) + ".";
}

void writeOligo(const AssayOligo& oligo, std::ostream& out) {
    std::string line = std::string("  ") + oligoRoleName(oligo.role) +
                       (oligo.allele ? std::string(" (") + oligo.allele + ")" : "") + ": 5'-" +
                       oligo.orderedSequence() + "-3', ";
    if (!oligo.tail.empty())
        line += "its " + std::to_string(oligo.tail.size()) + "-base tail, then the binding part ";
    line += (oligo.plusStrand ? "on the plus strand at " : "on the minus strand at ") +
            std::to_string(oligo.start) + " to " + std::to_string(oligo.end) + ", " +
            primerFigures(oligo.primer);
    if (oligo.deliberateMismatches > 0)
        line += ", " + std::to_string(oligo.deliberateMismatches) + " deliberate mismatch" +
                (oligo.deliberateMismatches == 1 ? "" : "es");
    if (!oligo.modifications.empty())
        line += ", " + oligo.modifications;
    out << line << "\n";
}

} // namespace

void writeBestAssay(const AssayDesign& design, std::ostream& out) {
    const std::string type = assayTypeName(design.type);
    if (design.ranked.empty())
        writeParagraph("Best " + type + " assay: none" + allelesPhrase(design.alleles) + ".", out);
    else {
        const GenotypingAssay& best = design.ranked.front();
        writeParagraph("Best " + type + " assay" + allelesPhrase(best.alleles) +
                           " (the first row of the ASSAY TABLE): " + specificity(best) +
                           " Its oligos as they are ordered, 5' to 3':",
                       out);
        for (const AssayOligo& oligo : best.oligos)
            writeOligo(oligo, out);
        out << "  product: " << best.productSize << " bases"
            << (best.type == AssayType::kasp ? " without the tails" : "") << ".\n";
        if (best.enzyme)
            out << "  enzyme: " << best.enzyme->name << " (" << best.enzyme->site
                << ") cuts each allele's product into " << fragmentsText(best) << ".\n";
    }
    for (const std::string& note : design.notes)
        writeParagraph(note, out);
}
