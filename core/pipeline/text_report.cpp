// The four result tables of a run as plain text: left, right, Primer3's pairs, every combination.
#include "core/pipeline/text_report.h"

#include <iostream>
#include <map>
#include <set>
#include <string>

#include "core/pipeline/primer_order.h"
#include "core/sequence/primer_pair.h"

namespace {

const char* const STARS = "**********************";
const char* const RULE = "-----------------------";
const char* const SINGLE_HEADING =
    "S{1->n}S{1->L(i)}(1.25^(N-i)*[s(i)='-']\tpos,len Sequence(s)\t[Base Hits:3'->5' ]S{1->n}[s(i)='-']";
const char* const PAIR_HEADING = "S1+S2(S1,S2)\tpos1,len1 Sequence(s1)\tpos2,len2 Sequence(s2)\t";

// A primer or combination is listed once per table, at its first (best) place, however often the
// set holds it.
class FirstPlaceFilter {
public:
    bool seenBefore(const std::string& identity) { return !seen.insert(identity).second; }

private:
    std::set<std::string> seen;
};

std::string identity(const Primer_data& primer) { return std::to_string(primer.pos) + " " + primer.seq.toString(); }

void tableHead(const char* title, const char* heading, std::ostream& out) {
    out << title << "\n" << STARS << "\n" << heading << "\n" << RULE << "\n\n";
}

void tableEnd(std::ostream& out) { out << RULE << "\n\n"; }

void singleTable(const char* title, const primerOrder& order, fastaLoader& contig, std::ostream& out) {
    tableHead(title, SINGLE_HEADING, out);
    FirstPlaceFilter filter;
    for (const auto& entry : order) {
        if (filter.seenBefore(identity(*entry.second)))
            continue;
        out << entry.second->ss << "\t";
        entry.second->print(1, &contig, out);
        out << "\n";
    }
    tableEnd(out);
}

void pairRow(double score, const Primer_data& left, const Primer_data& right, fastaLoader& contig,
             std::ostream& out) {
    out << score << "(" << left.ss << "," << right.ss << ")\t";
    left.print(0, &contig, out);
    out << "\t";
    right.print(0, &contig, out);
    out << "\n";
}

void originalPairTable(const primerOrder& leftOrder, fastaLoader& contig, std::ostream& out) {
    std::multimap<rankKey, Primer_data*> pairs;
    for (const auto& entry : leftOrder) {
        const Primer_data& left = *entry.second;
        if (left.partner)
            pairs.emplace(rankOf(left, *left.partner, left.ss + left.partner->ss), entry.second);
    }
    tableHead("ORIGINALLY-PAIRED TABLE", PAIR_HEADING, out);
    for (const auto& entry : pairs)
        pairRow(entry.first.score, *entry.second, *entry.second->partner, contig, out);
    tableEnd(out);
}

void combinationTable(const primerOrder& leftOrder, const primerOrder& rightOrder, fastaLoader& contig,
                      std::ostream& out) {
    tableHead("BEST-PAIRED TABLE", PAIR_HEADING, out);
    std::multimap<rankKey, Primer_pair> combinations;
    for (const auto& left : leftOrder)
        for (const auto& right : rightOrder) {
            Primer_pair pair{left.second, right.second, static_cast<int>(left.second->ss + right.second->ss)};
            combinations.emplace(rankOf(*pair.left, *pair.right, pair.score), pair);
        }
    FirstPlaceFilter filter;
    for (const auto& entry : combinations) {
        const Primer_pair& pair = entry.second;
        if (filter.seenBefore(identity(*pair.left) + "::" + identity(*pair.right)))
            continue;
        pairRow(pair.score, *pair.left, *pair.right, contig, out);
    }
    tableEnd(out);
}

} // namespace

void displayResult(primerSet& set, fastaLoader& contig, std::ostream& out) {
    out.precision(8);
    out << "\nDisplaying Result:\n";
    primerOrder leftOrder, rightOrder;
    buildPrimerOrders(set, leftOrder, rightOrder);
    singleTable("LEFT TABLE", leftOrder, contig, out);
    singleTable("RIGHT TABLE", rightOrder, contig, out);
    originalPairTable(leftOrder, contig, out);
    combinationTable(leftOrder, rightOrder, contig, out);
}

void displayResult(primerSet& set, fastaLoader& contig) { displayResult(set, contig, std::cout); }
