// A run in a few plain lines after the tables: the SNP, the best pair and how to read the scores.
#include "core/report/run_summary.h"

#include <cctype>
#include <iomanip>
#include <sstream>
#include <vector>

#include "core/config/setting_keys.h"
#include "core/report/amplicon_text.h"
#include "core/report/assay_summary.h"
#include "core/report/report_text.h"
#include "core/report/text_report.h"
#include "core/sequence/snp_alleles.h"
#include "core/text/text_utils.h"
#include "core/tools/answer_keys.h"

namespace {

// The record's name: its header line up to the first blank.
std::string contigName(fastaLoader& contig) {
    const std::string header = contig.getHeader();
    // The first character, the header's marker, is dropped. An empty header has none, and
    // substr(1) would throw on it, so it is cut from 0.
    const std::string name = header.substr(header.empty() ? 0 : 1);
    // Without a blank find_first_of gives npos, and substr then keeps the whole name.
    return name.substr(0, name.find_first_of(" \t"));
}

void writeSnp(fastaLoader& contig, const RunSummaryFacts& facts, std::ostream& out) {
    const std::string window = contig.getSequence();
    // global2Local counts from 1 within the window, while the string is indexed from 0. A SNP
    // outside the window shows as "?" instead of reading past the string.
    const int index = contig.global2Local(facts.snpPosition) - 1;
    const std::string base =
        index >= 0 && index < static_cast<int>(window.size()) ? window.substr(index, 1) : "?";
    out << "SNP: base " << base << " at position " << facts.snpPosition << " of contig " << contigName(contig)
        << "; every pair encloses " << facts.margin << " bases on each side of it.\n";
}

// Sequence lines of the amplicon hold this many characters, as FASTA files commonly do.
constexpr std::size_t AMPLICON_WIDTH = 60;

// What the SNP's brackets hold: its two alleles when the run knows them (from the assays, the settings or an
// ambiguity code in the contig), else the contig's base.
std::string snpShown(char base, const RunSummaryFacts& facts) {
    SnpAlleles alleles;
    std::string unused;
    // The assays' alleles come first, so that the brackets show the same alleles the assays were
    // designed for; only without them are the settings and the contig's base tried. A failed try
    // may have left something in alleles, so it is reset and the plain base is shown.
    if (facts.assays && facts.assays->alleles.known())
        alleles = facts.assays->alleles;
    else if (!resolveAlleles(facts.alleles, base, alleles, unused))
        alleles = SnpAlleles();
    // toupper is defined only for values of unsigned char and EOF, hence the inner cast: a plain
    // char may be negative.
    return alleles.known()
               ? alleles.text()
               : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(base))));
}

std::string productTmText(const Primer_pair& pair) {
    // productTm is read only when it is set; a pair without one gets words in place of a number.
    return pair.productTm ? "Tm " + oneDecimal(*pair.productTm) + " °C, as Primer3 gives it"
                          : "Tm not given by Primer3";
}

void writeAmplicon(const Primer_pair& pair, fastaLoader& contig, const RunSummaryFacts& facts,
                   std::ostream& out) {
    const std::string window = contig.getSequence();
    // Both positions count from 1 in the window, and a right primer's position is its rightmost
    // base, its 5' end. Positions 101 and 220 thus give indexes 100 to 219, a product of 120
    // bases.
    const long from = pair.left->pos - 1, to = pair.right->pos - 1; // window indexes, both inside the product
    // A product that does not lie wholly inside the window is not drawn; the pair's figures are
    // already printed by then.
    if (from < 0 || to < from || to >= static_cast<long>(window.size()))
        return;
    // The same step from position to index as in writeSnp. Further down, snp - from turns it into
    // an index within the amplicon, which starts at from.
    const long snp = contig.global2Local(facts.snpPosition) - 1;
    const char base = snp >= 0 && snp < static_cast<long>(window.size()) ? window[snp] : 'N';
    out << "  amplicon on the plus strand (primers in capitals, the SNP in brackets):\n";
    for (const std::string& line :
         wrappedAmplicon(markedAmplicon(window.substr(from, to - from + 1), pair.left->len, pair.right->len,
                                        snp - from, snpShown(base, facts)),
                         AMPLICON_WIDTH))
        out << "  " << line << "\n";
}

// The best pair is the first combination that meets Primer3's pair rules: row (from 0) of the table.
void writeBestPair(const Primer_pair& pair, std::size_t row, fastaLoader& contig,
                   const RunSummaryFacts& facts, std::ostream& out) {
    const Primer_data& left = *pair.left;
    const Primer_data& right = *pair.right;
    // Wide enough that the sums below stay defined whatever positions and lengths Primer3 answered.
    const long long first = contig.local2Global(left.pos), last = contig.local2Global(right.pos);
    // row counts from 0 and the text from 1: row 3 reads "row 4". A row other than the first means
    // that the combinations listed above it break a rule.
    const std::string where = row == 0 ? "the first row of the BEST-PAIRED TABLE"
                                       : "row " + std::to_string(row + 1) +
                                             " of the BEST-PAIRED TABLE, the first that meets Primer3's pair "
                                             "rules";
    // The left primer runs rightwards from first, the right one leftwards from last. With first
    // 1000, last 1119 and 20 bases each, they cover 1000 to 1019 and 1100 to 1119; the product has
    // 120 bases, and a SNP at 1050 is its base 51.
    out << "Best pair (" << where << "), score " << tableNumber(pair.score) << " (left "
        << tableNumber(left.ss) << " + right " << tableNumber(right.ss) << "):\n"
        << "  left primer:  5'-" << left.seq.toString() << "-3', positions " << first << " to "
        << first + left.len - 1 << ", " << primerFigures(left) << "\n"
        << "  right primer: 5'-" << right.seq.toString() << "-3', on the minus strand at "
        << last - right.len + 1 << " to " << last << ", " << primerFigures(right) << "\n"
        << "  product: " << last - first + 1 << " bases (" << first << " to " << last
        << "); the SNP is its base " << facts.snpPosition - first + 1 << "; " << productTmText(pair) << ".\n";
    writeAmplicon(pair, contig, facts, out);
}

// How many known variants were kept out of primers and how many the best pair's primers cover.
void writeKnownVariants(const Primer_pair& pair, const RunSummaryFacts& facts, std::ostream& out) {
    // The name is empty too when the settings give a file but the set was not checked against it
    // (see summaryFactsOf), so no count is printed for a check that did not run.
    if (facts.variantsFile.empty())
        return;
    // A stream prints the frequency in short form, such as 0.01, where std::to_string would write
    // 0.010000.
    std::ostringstream frequency;
    frequency << facts.variantsMinAlleleFrequency;
    writeParagraph("Known variants (" + std::string(settingKey::VARIANTS_VCF) + " " + facts.variantsFile +
                       "): " + std::to_string(facts.variantsKeptOut) + " in the window with AF at least " +
                       frequency.str() +
                       " (or none given), kept out of primers; the best pair's primers cover " +
                       std::to_string(pair.left->knownVariants) + " and " +
                       std::to_string(pair.right->knownVariants) + ".",
                   out);
}

// Pairs ranked by their products: the best comes first, so when it makes products off target every
// candidate does.
void writeProductWarning(const resultSections& sections, std::size_t row, const RunSummaryFacts& facts,
                         std::ostream& out) {
    // This must come before the lookup: combinationProducts is empty unless the pairs were ranked
    // by products, and row would then index past its end.
    if (!sections.rankedByProducts)
        return;
    const PairProducts& best = sections.combinationProducts[row];
    // The order of the cases matters: an unknown result is reported before its counts are looked
    // at, and a capped one before offTarget, so that a number is printed only when the count was
    // not cut short.
    if (!best.known)
        writeParagraph("Off-target products: unknown, since " +
                           (facts.sitesUnknownReason.empty()
                                ? std::string("the BLAST command left no alignments")
                                : facts.sitesUnknownReason) +
                           ".",
                       out);
    else if (best.capped)
        writeParagraph("Warning: every candidate pair would also amplify elsewhere in the database: a primer "
                       "of each binds at more sites than " +
                           std::string(settingKey::PCR_SEARCH_SITE_LIMIT) + " counts.",
                       out);
    else if (best.offTarget > 0)
        writeParagraph("Warning: every candidate pair would also amplify elsewhere in the database; the best "
                       "pair above makes the fewest such products, " +
                           std::to_string(best.offTarget) + ".",
                       out);
    else
        writeParagraph("Off-target products: none predicted for the best pair.", out);
}

// The widest step a design went through, in words.
std::string widestStepText(const RunSettings& run, int steps) {
    // Steps count from 1, and widerSteps starts with step 2. Step 3 is therefore widerSteps[1] and
    // needs a list of at least two; the size test keeps the index below inside the list. Counts of
    // 0 and 1 describe the first step, whose window is in the target settings.
    if (steps < 2 || run.widening.widerSteps.size() < static_cast<std::size_t>(steps - 1))
        return "window ±" + std::to_string(run.target.halfWindow) + ", products as the Primer3 settings say";
    const DesignStep& widest = run.widening.widerSteps[steps - 2];
    return "window ±" + std::to_string(widest.halfWindow) + ", products " +
           std::to_string(widest.shortestProduct) + "-" + std::to_string(widest.longestProduct);
}

void writeScoreGuide(const RunSummaryFacts& facts, bool rankedByProducts, std::ostream& out) {
    const std::string sortSetting = settingKey::CONSOLE_SORT_KEY;
    // The empty key has to be tested first: summaryFactsOf counts it as answered, so it would
    // otherwise reach the text below, which names the key the tables are ranked by.
    if (facts.sortKey.empty()) {
        writeParagraph("Scores: the tables keep Primer3's order, since the setting " + sortSetting +
                           " is empty; every primer shows the placeholder score 10000.",
                       out);
        return;
    }
    // Without scores the primer tables fall back on Primer3's order, but pairs may still be ranked
    // by products, so the last part of the sentence depends on rankedByProducts.
    if (!facts.sortKeyAnswered) {
        writeParagraph("Scores: none. The scorer plug-in answered no " + facts.sortKey + " (setting " +
                           sortSetting +
                           "; standard error names the keys it answered), so every primer scores 0 and no "
                           "table is ranked by score: " +
                           (rankedByProducts ? "the primer tables keep Primer3's order and the pairs rank by "
                                               "their off-target products alone."
                                             : "they keep Primer3's order."),
                       out);
        return;
    }
    writeParagraph("Scores: lower is better. Every table is ranked by " + facts.sortKey + " (setting " +
                       sortSetting +
                       "), whatever the formula in the score columns' heading says; a pair scores "
                       "the sum of its two primers' scores, whole part only.",
                   out);
    writeParagraph(facts.sortKey + ": " + scoreKeyMeaning(facts.sortKey, facts.scorerMethod), out);
}

} // namespace

RunSummaryFacts summaryFactsOf(const RunSettings& run, const primerSet& set) {
    RunSummaryFacts facts;
    facts.snpPosition = run.target.snpPosition;
    facts.margin = run.target.margin;
    facts.sortKey = run.keys.sortKey;
    facts.scorerMethod = run.scorer.method;
    // An empty key asks nothing of the plug-in, so it counts as answered without a look at the
    // primers.
    facts.sortKeyAnswered = run.keys.sortKey.empty() || anyPrimerAnswers(set, run.keys.sortKey);
    facts.maxProductSize = run.ranking.maxProductSize;
    // Left empty otherwise, which is how writeKnownVariants knows to print nothing.
    if (set.variantsChecked)
        facts.variantsFile = run.variants.file;
    facts.variantsMinAlleleFrequency = run.variants.minAlleleFrequency;
    facts.variantsKeptOut = set.keptOutVariants.size();
    facts.sitesUnknownReason = set.sitesUnknownReason;
    // The pointer is shared, so the assays stay alive as long as these facts do, even if the set
    // goes first.
    facts.assays = set.assays;
    facts.alleles = run.assay.alleles;
    // Both conditions are needed: the design may widen, and it ended without a specific pair. An
    // empty text is what tells noSpecificPairReason that there is nothing to explain.
    if (run.widens() && set.noSpecificPair)
        facts.noSpecificPairWithin = widestStepText(run, set.designSteps);
    return facts;
}

std::string noSpecificPairReason(const resultSections& sections, const RunSummaryFacts& facts) {
    // The second test also protects front() below, which is undefined on an empty list.
    if (facts.noSpecificPairWithin.empty() || sections.combinations.empty())
        return "";
    // Unlike bestPairRow this gives a pair even when every combination breaks a rule, so the
    // reason can still be told. When one passes, both name the same pair.
    const std::size_t best = passingFirst(sections).front();
    const Primer_pair& pair = sections.combinations[best];
    // Without product ranking no products are stored with the sections, so they are worked out
    // here for this one pair, up to the run's largest product size.
    const PairProducts products = sections.rankedByProducts
                                      ? sections.combinationProducts[best]
                                      : productsOfPair(*pair.left, *pair.right, facts.maxProductSize);
    // The count is text, since it need not be a number; only exactly "1" takes the singular below.
    const std::string count = offTargetText(products);
    return "no specific pair within the widest design step (" + facts.noSpecificPairWithin +
           "): the best pair makes " + count + " off-target product" + (count == "1" ? "" : "s") +
           ", its primers bind at " + bindingSitesText(*pair.left) + " and " + bindingSitesText(*pair.right) +
           " database sites (the SNP lies in a repeat)";
}

std::string scoreKeyMeaning(const std::string& key, const std::string& scorerMethod) {
    // Rules are parted by blanks, and each is NAME:GAPFACTOR:LETTERFACTOR. The first rule with
    // three parts and this name decides; others are passed over.
    for (const std::string& rule : str_split(scorerMethod, " \t")) {
        const std::vector<std::string> parts = str_split(rule, ":");
        if (parts.size() != 3 || parts[0] != key)
            continue;
        // The factors stay text so that the sentence shows them as the settings write them. The
        // numbers serve only to tell whether a factor is zero, that is, whether its kind of
        // position counts: "X:0:1.25" counts matched bases and no gaps.
        const std::string gap = parts[1], letter = parts[2];
        const bool gapsCount = valOf(gap) != 0.0, basesCount = valOf(letter) != 0.0;
        const std::string k = "k counting from 1 at the primer's 5' end to its length at its 3' end";
        const std::string where = "for every place BLAST finds the primer (its own site and the query line "
                                  "included), ";
        // With the factor 1.25, a match at the 5' end adds 1.25, and one at base 20 adds 1.25^20,
        // about 87. That is why the text singles out sites matching the 3' end; it holds for
        // factors above 1.
        if (basesCount && !gapsCount)
            return where + "each matched base adds " + letter + "^k, " + k +
                   ". So every extra binding site raises the score, most of all one that matches the "
                   "primer's "
                   "3' end.";
        if (gapsCount && !basesCount)
            return where + "each gap subtracts " + gap + "^k, " + k +
                   ". Only gaps count, so primers whose other hits are partial rank first.";
        // Both kinds count here, as the cases with only one of them have returned above.
        if (gapsCount)
            return where + "each matched base adds " + letter + "^k and each gap subtracts " + gap + "^k, " +
                   k + ".";
        return "the rule " + rule + " weighs nothing: every primer scores 0.";
    }
    // Reached when no rule has this name, also when the settings give no rules: all that can be
    // said is where the number comes from.
    return "the number the scorer plug-in (" + std::string(settingKey::PLUGIN_SCORER_CMD) +
           ") answers for each primer under that name.";
}

void printRunSummary(const resultSections& sections, fastaLoader& contig, const RunSummaryFacts& facts,
                     std::ostream& out) {
    out << "SUMMARY\n**********************\n";
    // This return comes before all that needs a best pair. The assays are still reported, since
    // the design may hold some although no pair was listed.
    if (sections.combinations.empty()) {
        out << "No primer pair for SNP " << facts.snpPosition << ": standard error says why.\n";
        if (facts.assays)
            writeBestAssay(*facts.assays, out);
        return;
    }
    writeSnp(contig, facts, out);
    if (facts.assays)
        writeBestAssay(*facts.assays, out);
    const std::optional<std::size_t> bestRow = bestPairRow(sections);
    // Combinations exist but none passes. The summary ends here, without a score guide, because
    // there is no best pair whose score it would explain.
    if (!bestRow) {
        writeParagraph("Best pair: none. Primer3 finds that every one of the " +
                           std::to_string(sections.combinations.size()) +
                           " combinations breaks one of its pair rules (the BEST-PAIRED TABLE's last column "
                           "says which); loosen them in the Primer3 settings (" +
                           settingKey::PRIMER3_CONSTRAINTS + ").",
                       out);
        return;
    }
    const std::size_t best = *bestRow;
    writeBestPair(sections.combinations[best], best, contig, facts, out);
    writeKnownVariants(sections.combinations[best], facts, out);
    // The reason already gives the best pair's off-target count, so it takes the place of the
    // product warning. It speaks of the pair printed above, as bestRow is set here and
    // passingFirst then starts with that row.
    const std::string unspecific = noSpecificPairReason(sections, facts);
    if (unspecific.empty())
        writeProductWarning(sections, best, facts, out);
    else
        writeParagraph(
            "No specific pair: " + unspecific + "." +
                (sections.rankedByProducts
                     ? " The best pair above makes the fewest off-target products of every design step."
                     : ""),
            out);
    writeScoreGuide(facts, sections.rankedByProducts, out);
}
