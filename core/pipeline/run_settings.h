// Everything one design run takes from the settings, read and checked once, then passed in.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/pipeline/design_steps.h"
#include "core/pipeline/pair_products.h"
#include "core/sequence/binding_site.h"

// Seconds the scorer plug-in may take for one primer when CORE_PLUGIN_TIMEOUT is missing: none, as in a
// settings file from before the limit.
constexpr int DEFAULT_PLUGIN_TIMEOUT = 0;

// The search for where primers bind: the database's site index, or the BLAST command.
enum class SiteEngine { index, blast };

// How the scorer plug-in is called: its command, the rules it is given, the file it answers in and how long
// it may take.
struct ScorerCall {
    std::string command;
    std::string method;
    std::string answerFile;                      // empty: refused when the first primer is scored
    int timeoutSeconds = DEFAULT_PLUGIN_TIMEOUT; // for one primer, then the plug-in is stopped; 0: no limit
};

// The least AF of a known variant kept out of primers when CORE_VARIANTS MIN AF is missing.
constexpr double DEFAULT_MIN_ALLELE_FREQUENCY = 0.01;

struct RunSettings {
    int snpPosition = 0; // contig position, counted from 1
    int margin = 0;      // bases every pair encloses on each side of the SNP
    int halfWindow = 0;  // bases on each side of the SNP handed to Primer3
    std::string contigFile;
    std::string contigRecord; // empty: the file's first record
    std::string database;     // folder and name of the BLAST database
    std::string primer3Dir;
    std::string primer3Program;
    std::string primer3Constraints;
    std::string blastDir;
    std::string queryName;
    std::string blastProgram;
    bool batchSearch = false;
    std::string productSearchOptions; // for the BLAST engine
    SiteEngine siteEngine = SiteEngine::blast;
    int searchMismatches = 3; // substitutions a site found in the index may hold
    int siteLimit = 10000;    // sites kept a primer in the index's search
    ScorerCall scorer;
    ProductRanking ranking;
    BindingRules bindingRules;
    bool checkCombinations = false; // Primer3 checks every left/right combination against its pair rules
    std::string exportFile;         // the pairs' TSV file; empty for none
    std::string productsFile;       // the TSV file of every pair's predicted products; empty for none
    std::string jsonFile;           // the run's JSON file; empty for none
    // Known variants no primer may cover: the VCF file (empty for none) and the least AF that counts.
    std::string variantsFile;
    double variantsMinAlleleFrequency = DEFAULT_MIN_ALLELE_FREQUENCY;
    // Whether a design with no specific pair is designed again wider, and the wider steps after the first
    // (which is the design as the settings give it).
    bool widen = false;
    std::vector<DesignStep> widerSteps;
    // Whether the window's repeats are kept out of primers, and the places in the database past which a short
    // stretch is a repeat.
    bool maskRepeats = false;
    int repeatSites = 20;
    std::string sortKey;   // the plug-in's key that ranks the tables; empty for Primer3's order
    std::string hitbarKey; // the plug-in's key of the per-base values; empty for none
    bool showFedSequence = false;
    bool showPrimerAdaptorResult = false;
    bool showBlastAdaptorResult = false;

    // The ranking or the exports need where the primers bind.
    bool predictsProducts() const {
        return ranking.on || !exportFile.empty() || !productsFile.empty() || !jsonFile.empty();
    }
    // Only predicted products tell whether a pair is specific, so only then is a design widened.
    bool widens() const { return widen && predictsProducts(); }
    // Repeats are found in the site index, which only a run predicting products searches.
    bool masksRepeats() const { return maskRepeats && predictsProducts() && siteEngine == SiteEngine::index; }
};

// Reads a run's settings from store. Numbers must be plainly written and in range; a product setting may be
// missing (its default holds) but not misread. False with error naming every bad value and its key,
// "; " between them.
[[nodiscard]] bool readRunSettings(const std::map<std::string, std::string>& store, RunSettings& settings,
                                   std::string& error);
// What readRunSettings would name as bad in store, one problem an element.
std::vector<std::string> runSettingProblems(const std::map<std::string, std::string>& store);
