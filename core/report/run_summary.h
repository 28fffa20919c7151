// A run in a few plain lines after the tables: the SNP, the best pair and how to read the scores.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "core/design/run_settings.h"
#include "core/report/result_sections.h"
#include "core/sequence/fasta_loader.h"

struct RunSummaryFacts {
    int snpPosition = 0; // contig position, counted from 1
    int margin = 0;      // bases every pair encloses on each side of the SNP
    std::string sortKey; // the plug-in's key that ranked the tables; empty for Primer3's order
    std::string
        scorerMethod; // the plug-in's rules "NAME:GAPFACTOR:LETTERFACTOR ...", to say what a key counts
    // The plug-in answered sortKey for some primer; otherwise every score is 0 and nothing ranked by it.
    bool sortKeyAnswered = true;
    // A design that widened to its widest step and found no pair without off-target products there: that
    // step in words ("window ±450, products 90-900"); empty otherwise.
    std::string noSpecificPairWithin{};
    long maxProductSize = DEFAULT_MAX_PRODUCT_SIZE; // the largest product counted
    // The known variants file whose variants were kept out of primers (empty for none), its least AF and how
    // many variants of the design's windows it kept out.
    std::string variantsFile{};
    double variantsMinAlleleFrequency = DEFAULT_MIN_ALLELE_FREQUENCY;
    std::size_t variantsKeptOut = 0;
    // Why where the primers bind is unknown, when it is ("the BLAST command left no alignments").
    std::string sitesUnknownReason{};
    // The design's genotyping assays, best first; null for a design of pairs alone.
    std::shared_ptr<const AssayDesign> assays{};
    // The SNP's alleles as the settings give them ("C/T", CORE_SNP ALLELES); empty when they give none.
    std::string alleles{};
};

// The facts of the run that its settings describe, and whether the plug-in answered its sort key for set.
RunSummaryFacts summaryFactsOf(const RunSettings& run, const primerSet& set);
// Why the best pair is not specific when the design widened in vain: the widest step, the pair's off-target
// products and where its primers bind, in one line; empty when a pair is specific or the design did not
// widen.
std::string noSpecificPairReason(const resultSections& sections, const RunSummaryFacts& facts);
// What a score key counts, in words: from the plug-in's rule of that name when it has one.
std::string scoreKeyMeaning(const std::string& key, const std::string& scorerMethod);
// The summary of a run whose tables list sections; the best pair is the first combination that meets
// Primer3's pair rules, and when none does the summary says so. With assays, the best assay comes before the
// best pair. Positions are contig positions, taken through contig.
void printRunSummary(const resultSections& sections, fastaLoader& contig, const RunSummaryFacts& facts,
                     std::ostream& out);
