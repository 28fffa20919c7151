// The texts of the summary band above the Run page's result list, taken from what the console summary and
// the order sheet work out.
#include "desk/summary_band.h"

#include <algorithm>
#include <cctype>

#include "core/config/setting_keys.h"
#include "core/report/amplicon_text.h"
#include "core/report/assay_summary.h"
#include "core/report/order_sheet.h"
#include "core/report/report_text.h"
#include "core/report/run_summary.h"
#include "core/report/text_report.h"
#include "core/sequence/snp_alleles.h"
#include "core/text/text_utils.h"

namespace {

// Turns a run's ranked result into the texts of one summaryBand: heading, oligos, product line,
// marked amplicon, verdict with its tone, and clipboard lines. summaryBandOf takes the assay path
// when the primer set holds an assay design, else the pair path. Either path stops early with a
// heading and the reason when it has no best row to describe. Positions are contig positions until
// the window's offset is taken off to index its sequence.
const char* const PAIR_SECTION = "BEST-PAIRED PRIMERS";
const char* const ASSAY_SECTION = "GENOTYPING ASSAYS";

// The cast comes first because toupper is undefined for a negative char.
char upperBase(char base) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(base)));
}

// Lower case sets the tail apart from the binding part, whose case is left alone: tail GAAG with
// binding ACGT gives 5'-gaagACGT-3'. An empty tail adds nothing.
std::string shownSequence(const std::string& tail, const std::string& binding) {
    return "5'-" + lowerCase(tail) + binding + "-3'";
}

// The SNP's place counts from 1 at the product's first base: in a product from 101 to 250, a SNP
// at 151 is its base 51. The size is printed as passed, not worked out from the span.
std::string productLine(long size, const contigSpan& product, long snp, const std::string& remark) {
    return "product " + std::to_string(size) + " bases" + remark + ", positions " +
           std::to_string(product.first) + " to " + std::to_string(product.second) +
           "; the SNP is its base " + std::to_string(snp - product.first + 1);
}

// The contig's base at the SNP; 0 when the SNP is outside the window.
char snpBase(fastaLoader& contig, long snp) {
    const std::string window = contig.getSequence();
    // The window's first base is contig position offset + 1, so with offset 1000 a SNP at 1001 has
    // index 0. The index is signed, so that a SNP before the window shows as negative.
    const long index = snp - contig.offset - 1;
    return index >= 0 && index < static_cast<long>(window.size()) ? upperBase(window[index]) : 0;
}

// "C/T" when the alleles are known (CORE_SNP ALLELES, or an ambiguity code at the SNP), else the base.
std::string snpText(const SnpAlleles& alleles, char base) {
    return alleles.known() ? alleles.text() : std::string(1, base ? base : '?');
}

// When the alleles cannot be resolved, they are emptied so that snpText falls back to the single
// base, or to "?" for a SNP outside the window. The error text is dropped.
std::string pairSnpText(fastaLoader& contig, const RunSettings& run) {
    const char base = snpBase(contig, run.target.snpPosition);
    SnpAlleles alleles;
    std::string ignored;
    // Alleles that disagree with the contig fail the run that designs an assay; here the base stands.
    if (!resolveAlleles(run.assay.alleles, base, alleles, ignored))
        alleles = SnpAlleles();
    return snpText(alleles, base);
}

// One line for each oligo, name and sequence with a tab between; the last line ends in a newline
// too, and no oligos give an empty text.
std::string clipboardOf(const std::vector<OrderedOligo>& oligos) {
    std::string lines;
    for (const OrderedOligo& oligo : oligos)
        lines += oligo.name + "\t" + oligo.sequence + "\n";
    return lines;
}

// The verdict on the best pair: the console summary's reason when the design widened in vain, else what its
// counted products say.
void judgePair(const resultSections& sections, std::size_t best, const RunSummaryFacts& facts,
               summaryBand& band) {
    const std::string unspecific = noSpecificPairReason(sections, facts);
    if (!unspecific.empty()) {
        band.verdict = unspecific;
        band.tone = bandTone::unspecific;
        return;
    }
    // Tested before the row's products are read: without ranking by products there is no count to
    // judge by, and the tone keeps its default.
    if (!sections.rankedByProducts) {
        band.verdict =
            std::string("off-target products not counted: ") + settingKey::PCR_RANK_BY_PRODUCTS + " is off";
        return;
    }
    // The products are kept row for row with the combinations, so best must be an index that is
    // valid in both.
    const PairProducts& products = sections.combinationProducts[best];
    if (!products.known) {
        band.verdict = "off-target products unknown: " +
                       (facts.sitesUnknownReason.empty() ? std::string("the BLAST command left no alignments")
                                                         : facts.sitesUnknownReason);
        return;
    }
    // The tone comes from specific(), the words from the branches below, so both must keep to one
    // rule. The cap is tested before the count: a capped pair is told as capped even when it also
    // has off-target products.
    band.tone = specific(products) ? bandTone::specific : bandTone::unspecific;
    if (products.capped)
        band.verdict =
            std::string("not specific: a primer of every candidate pair binds at more sites than ") +
            settingKey::PCR_SEARCH_SITE_LIMIT + " counts";
    else if (products.offTarget > 0)
        band.verdict = "not specific: " + offTargetText(products) + " off-target product" +
                       (products.offTarget == 1 ? "" : "s") + ", the fewest of any candidate pair";
    else
        band.verdict = "specific: no off-target product predicted";
}

summaryBand pairBand(const resultSections& sections, const primerSet& set, fastaLoader& contig,
                     const RunSettings& run) {
    summaryBand band;
    if (sections.combinations.empty()) {
        band.heading = "No primer pair for SNP " + std::to_string(run.target.snpPosition) + ".";
        return band;
    }
    // An index into combinations, counted from 0: 0 reads as "the first row", 4 as "row 5". None
    // means that there are pairs but no row qualifies, which is told apart from having no pairs at
    // all.
    const std::optional<std::size_t> bestRow = bestPairRow(sections);
    if (!bestRow) {
        band.heading = "Best pair: none";
        band.verdict = "every one of the " + std::to_string(sections.combinations.size()) +
                       " combinations breaks one of Primer3's pair rules (the last column of " +
                       PAIR_SECTION + " says which)";
        return band;
    }
    const std::size_t best = *bestRow;
    const Primer_pair& pair = sections.combinations[best];
    band.heading = "Best pair (" +
                   (best == 0 ? "the first row of " + std::string(PAIR_SECTION)
                              : "row " + std::to_string(best + 1) + " of " + PAIR_SECTION +
                                    ", the first that meets Primer3's pair rules") +
                   "), score " + tableNumber(pair.score);
    // Comparing the pointer with pair.left tells which side the primer is on.
    for (const Primer_data* primer : {pair.left, pair.right})
        band.oligos.push_back({std::string(primer == pair.left ? "left " : "right ") + primer->name,
                               shownSequence("", primer->seq.toString()), primerFigures(*primer)});
    // A primer's pos is its outer end: the left primer runs up from it, the right one down. With
    // first 1001 and length 20 the left covers 1001 to 1020; with last 1200 and length 22 the
    // right covers 1179 to 1200.
    const long first = contig.local2Global(pair.left->pos), last = contig.local2Global(pair.right->pos);
    const contigSpan product{first, last};
    const long snp = run.target.snpPosition;
    band.product = productLine(pairProductSize(*pair.left, *pair.right), product, snp, "");
    band.amplicon = markedAmplicon(contig.getSequence(), contig.offset, product,
                                   {{first, first + pair.left->len - 1}, {last - pair.right->len + 1, last}},
                                   snp, pairSnpText(contig, run));
    judgePair(sections, best, summaryFactsOf(run, set), band);
    // Names and sequences come from the order sheet's oligos, not from band.oligos, whose texts
    // carry side labels and 5'/3' marks.
    band.clipboard = clipboardOf(oligosToOrder(sections, set, contig, run));
    return band;
}

bool isProbe(OligoRole role) {
    return role == OligoRole::probe1 || role == OligoRole::probe2;
}

// The leading space lets the phrase be appended directly to a heading; unknown alleles leave the
// heading unchanged.
std::string allelesPhrase(const SnpAlleles& alleles) {
    return alleles.known() ? " for " + alleles.text() : "";
}

// The sentence the console summary gives, without its full stop, as the band's other verdicts read.
std::string verdictPhrase(std::string sentence) {
    // back() on an empty string is undefined, hence the test before it.
    if (!sentence.empty() && sentence.back() == '.')
        sentence.pop_back();
    return sentence;
}

summaryBand assayBand(const AssayDesign& design, const resultSections& sections, const primerSet& set,
                      fastaLoader& contig, const RunSettings& run) {
    summaryBand band;
    const std::string type = assayTypeName(design.type);
    if (design.ranked.empty()) {
        // Without a ranked assay the design's notes, joined by "; ", stand as the verdict, and the
        // product, amplicon and clipboard stay unset.
        band.heading = "Best " + type + " assay" + allelesPhrase(design.alleles) + ": none";
        for (const std::string& note : design.notes)
            band.verdict += (band.verdict.empty() ? "" : "; ") + note;
        return band;
    }
    const GenotypingAssay& best = design.ranked.front();
    band.heading =
        "Best " + type + " assay" + allelesPhrase(best.alleles) + " (the first row of " + ASSAY_SECTION + ")";
    std::vector<contigSpan> covered;
    // Grows to span the oligos other than probes; a first of 0 means that none has been taken yet.
    // Primers at 1001 to 1020, 1003 to 1020 and 1080 to 1100 give 1001 to 1100.
    contigSpan product{0, 0};
    for (const AssayOligo& oligo : best.oligos) {
        band.oligos.push_back(
            {oligoRoleName(oligo.role) +
                 (oligo.allele ? std::string(" (") + oligo.allele + ")" : std::string()),
             shownSequence(oligo.tail, oligo.primer.seq.toString()),
             primerFigures(oligo.primer) + (oligo.modifications.empty() ? "" : ", " + oligo.modifications)});
        // Added before the probe test, so that probes are marked in the amplicon although they do
        // not set the product's ends.
        covered.push_back({oligo.start, oligo.end});
        if (isProbe(oligo.role))
            continue;
        // Without the test for 0, min would keep the starting 0 for good; max needs no such test.
        product.first = product.first == 0 ? oligo.start : std::min(product.first, oligo.start);
        product.second = std::max(product.second, oligo.end);
    }
    const long snp = run.target.snpPosition;
    band.product =
        productLine(best.productSize, product, snp, best.type == AssayType::kasp ? " without the tails" : "");
    band.amplicon = markedAmplicon(contig.getSequence(), contig.offset, product, covered, snp,
                                   snpText(best.alleles, snpBase(contig, snp)));
    band.verdict = verdictPhrase(assaySpecificity(best));
    // An assay that is not specific counts as unspecific only when its products are known;
    // otherwise the tone stays plain.
    band.tone = best.specific        ? bandTone::specific
                : best.productsKnown ? bandTone::unspecific
                                     : bandTone::plain;
    band.clipboard = clipboardOf(oligosToOrder(sections, set, contig, run));
    return band;
}

} // namespace

std::string markedAmplicon(const std::string& window, long windowOffset, const contigSpan& product,
                           const std::vector<contigSpan>& oligos, long snp, const std::string& snpText) {
    // Both ends of the product belong to it: with offset 1000, a product from 1101 to 1200 starts
    // at index 100 and has length 100.
    const long start = product.first - windowOffset - 1, length = product.second - product.first + 1;
    // A product not wholly inside the window gives no amplicon. The test also keeps a negative
    // start from reaching the cast to size_t below.
    if (start < 0 || length < 1 || start + length > static_cast<long>(window.size()))
        return "";
    std::vector<BaseSpan> covered;
    // Spans count from 0 at the product's first base, both ends included: for a product from 1101,
    // an oligo at 1101 to 1120 becomes 0 to 19.
    for (const contigSpan& oligo : oligos)
        covered.emplace_back(oligo.first - product.first, oligo.second - product.first);
    // The inner markedAmplicon call is a different overload, which takes the product's own bases;
    // its text is then wrapped, with newlines between lines and none after the last.
    std::string lines;
    for (const std::string& line :
         wrappedAmplicon(markedAmplicon(window.substr(static_cast<std::size_t>(start), length), covered,
                                        snp - product.first, snpText),
                         AMPLICON_LINE))
        lines += (lines.empty() ? "" : "\n") + line;
    return lines;
}

// Counts both outer ends: positions 100 and 249 give 150. Only the difference matters, so window
// positions serve as well as contig ones.
long pairProductSize(const Primer_data& left, const Primer_data& right) {
    return static_cast<long>(right.pos) - left.pos + 1;
}

// The choice rests on whether the set holds an assay design, not on the settings' assay type; a
// design with nothing ranked still goes to assayBand, which gives its notes.
summaryBand summaryBandOf(const resultSections& sections, const primerSet& set, fastaLoader& contig,
                          const RunSettings& run) {
    return set.assays ? assayBand(*set.assays, sections, set, contig, run)
                      : pairBand(sections, set, contig, run);
}
