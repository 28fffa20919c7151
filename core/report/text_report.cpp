// The four result tables of a run as plain text: left, right, Primer3's pairs, every combination.
#include "core/report/text_report.h"

#include <iostream>
#include <sstream>
#include <vector>

#include "core/text/progress_hook.h"
namespace {

const char* const STARS = "**********************";
const char* const RULE = "-----------------------";
const char* const SINGLE_HEADING =
    "S{1->n}S{1->L(i)}(1.25^(N-i)*[s(i)='-']\tpos,len Sequence(s)\t[Base Hits:3'->5' ]S{1->n}[s(i)='-']";
const char* const PAIR_HEADING = "S1+S2(S1,S2)\tpos1,len1 Sequence(s1)\tpos2,len2 Sequence(s2)\t";

// With pairs ranked by their products, a last column: a primer's binding sites, a pair's off-target
// products; "unknown" where the BLAST command left no alignments.
const char* const SITES_HEADING = "\tBinding sites";
const char* const PRODUCTS_HEADING = "Off-target products";

// With known variants kept out of primers, the single tables' last column: the variants each primer covers.
const char* const VARIANTS_HEADING = "\tKnown variants";

void singleTable(const char* title, const std::vector<Primer_data*>& primers, const resultSections& sections,
                 fastaLoader& contig, std::ostream& out) {
    const bool withSites = sections.rankedByProducts, withVariants = sections.variantsChecked;
    tableHead(title,
              std::string(SINGLE_HEADING) + (withSites ? SITES_HEADING : "") +
                  (withVariants ? VARIANTS_HEADING : ""),
              out);
    for (const Primer_data* primer : primers) {
        out << primer->ss << "\t";
        primer->print(1, &contig, out);
        if (withSites)
            out << "\t" << bindingSitesText(*primer);
        if (withVariants)
            out << "\t" << primer->knownVariants;
        out << "\n";
    }
    tableEnd(out);
}

// With the combinations checked by Primer3, the combination table's last column: "passes" or the rule broken.
const char* const CHECK_HEADING = "Primer3 pair rules";

// A combination's whole-number score prints as every other score does; the row ends with the last columns'
// texts.
void pairRow(double score, const Primer_data& left, const Primer_data& right,
             const std::vector<std::string>& lastColumns, fastaLoader& contig, std::ostream& out) {
    out << score << "(" << left.ss << "," << right.ss << ")\t";
    left.print(0, &contig, out);
    out << "\t";
    right.print(0, &contig, out);
    for (const std::string& text : lastColumns)
        out << "\t" << text;
    out << "\n";
}

// With a design that widened past its first step, the pair tables' last column: the step (from 1) that
// proposed the pair. A design that needed one step lists as one that does not widen.
const char* const STEP_HEADING = "Step";

std::string pairHeading(bool withProducts, bool withCheck, bool withStep) {
    std::string heading = PAIR_HEADING;
    if (withProducts)
        heading += PRODUCTS_HEADING;
    if (withCheck)
        heading += std::string(withProducts ? "\t" : "") + CHECK_HEADING;
    if (withStep)
        heading += std::string(withProducts || withCheck ? "\t" : "") + STEP_HEADING;
    return heading;
}

void originalPairTable(const resultSections& sections, fastaLoader& contig, std::ostream& out) {
    const bool withStep = sections.designSteps > 1;
    tableHead("ORIGINALLY-PAIRED TABLE", pairHeading(sections.rankedByProducts, false, withStep), out);
    for (std::size_t i = 0; i < sections.originalPairs.size(); ++i) {
        const Primer_data* left = sections.originalPairs[i];
        std::vector<std::string> lastColumns;
        if (sections.rankedByProducts)
            lastColumns.push_back(offTargetText(sections.originalProducts[i]));
        if (withStep)
            lastColumns.push_back(std::to_string(left->step));
        pairRow(left->ss + left->partner->ss, *left, *left->partner, lastColumns, contig, out);
    }
    tableEnd(out);
}

void combinationTable(const resultSections& sections, fastaLoader& contig, std::ostream& out) {
    const bool withStep = sections.designSteps > 1;
    tableHead("BEST-PAIRED TABLE",
              pairHeading(sections.rankedByProducts, sections.combinationsChecked, withStep), out);
    for (std::size_t i = 0; i < sections.combinations.size(); ++i) {
        const Primer_pair& pair = sections.combinations[i];
        std::vector<std::string> lastColumns;
        if (sections.rankedByProducts)
            lastColumns.push_back(offTargetText(sections.combinationProducts[i]));
        if (sections.combinationsChecked)
            lastColumns.push_back(pairCheckText(pair, true));
        if (withStep)
            lastColumns.push_back(std::to_string(pair.left->step));
        pairRow(pair.score, *pair.left, *pair.right, lastColumns, contig, out);
    }
    tableEnd(out);
}

} // namespace

void tableHead(const char* title, const std::string& heading, std::ostream& out) {
    out << title << "\n" << STARS << "\n" << heading << "\n" << RULE << "\n\n";
}

void tableEnd(std::ostream& out) {
    out << RULE << "\n\n";
}

std::string tableNumber(double value) {
    std::ostringstream text;
    text.precision(8);
    text << value;
    return text.str();
}

void writeResultTables(const resultSections& sections, fastaLoader& contig, std::ostream& out) {
    out.precision(8);
    out << "\nDisplaying Result:\n";
    singleTable("LEFT TABLE", sections.left, sections, contig, out);
    singleTable("RIGHT TABLE", sections.right, sections, contig, out);
    originalPairTable(sections, contig, out);
    combinationTable(sections, contig, out);
}

void displayResult(primerSet& set, fastaLoader& contig, std::ostream& out) {
    writeResultTables(buildResultSections(set, contig, ProductRanking()), contig, out);
}

void displayResult(primerSet& set, fastaLoader& contig) {
    displayResult(set, contig, runEcho());
}
