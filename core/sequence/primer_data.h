// One candidate primer with its scores, and the left and right primers of a run.
#pragma once

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/config/config_io.h"
#include "core/sequence/binding_site.h"
#include "core/sequence/known_variant.h"
#include "core/sequence/nucleo_string.h"

class fastaLoader;
struct AssayDesign;

using scoreStore = configIO<std::string, std::string>;

constexpr double UNSCORED = -1000.0;

class Primer_data {
public:
    Primer_data() = default;
    Primer_data(int pos, int len, const NucleoString& seq);

    // Gives the record a new empty store unless it already has one, its own or a shared one.
    void becomeOwner();
    // Drops the record's hold on its store and shares the given one instead.
    void becomeSharer(std::shared_ptr<scoreStore> store);
    // ss / svec from the store under key; without a store, a complaint on standard error.
    double refreshSingleScore(const std::string& key);
    std::vector<double> refreshSeqScore(const std::string& key);

    // ".v1.v2..." with each value truncated toward zero, clamped to the int range, NaN as 0.
    std::string getSvecSeq() const;
    // name, " ", contig position, ",", len, " ", sequence.
    std::string getPosSeq(fastaLoader* loader) const;
    // mode 0: "pos,len seq"; mode 1: the same, a tab and getSvecSeq(); other modes: nothing.
    void print(int mode, fastaLoader* loader, std::ostream& out) const;
    void print(int mode, fastaLoader* loader) const;

    std::string name;
    int pos = 0;
    int len = 0;
    NucleoString seq;
    double ss = UNSCORED;
    Primer_data* partner = nullptr;
    std::vector<double> svec;
    // The scorer plug-in's answers, shared by the records of one sequence and by copies; null until scored.
    std::shared_ptr<scoreStore> scores;
    // BLAST reported no hit at all for the sequence, not even its own site (a masked primer).
    bool foundNowhere = false;
    // Primer3's melting temperature (degrees Celsius) and GC content (percent); 0 when it gave none.
    double tm = 0.0;
    double gcPercent = 0.0;
    // The design step (from 1) whose Primer3 run proposed the primer: later steps design in wider windows.
    int step = 1;
    // Where the primer binds in the database, shared by the records of one sequence; null when unknown
    // (the BLAST command gave no alignments, or the database's bases could not be read).
    std::shared_ptr<const std::vector<BindingSite>> bindingSites;
    // It binds at more sites than the search keeps (CORE_PCR_SEARCH SITE LIMIT): bindingSites holds only the
    // first ones, so its pairs make more products than can be counted.
    bool bindingSitesCapped = false;
    // The known variants it covers, of those its design kept out of primers (so 0 unless Primer3 ignored
    // one); meaningful when the set's variantsChecked.
    int knownVariants = 0;

private:
    // "pos,len seq" with the contig position.
    std::string posLenSeq(const fastaLoader* loader) const;
};

// Where a left and a right primer lie in the window (positions as Primer3 gives them, and lengths): what
// makes two combinations the same for Primer3's pair rules.
struct PairPlace {
    int leftPos = 0, leftLen = 0, rightPos = 0, rightLen = 0;
    bool operator<(const PairPlace& other) const {
        return std::tie(leftPos, leftLen, rightPos, rightLen) <
               std::tie(other.leftPos, other.leftLen, other.rightPos, other.rightLen);
    }
};

PairPlace placeOf(const Primer_data& left, const Primer_data& right);

class primerSet {
public:
    std::vector<Primer_data> left;
    std::vector<Primer_data> right;
    // Whether Primer3 checked every combination against its pair rules, and the rule each one that fails
    // breaks, in a few words; a combination not listed passes.
    bool combinationsChecked = false;
    std::map<PairPlace, std::string> brokenPairRules;
    // The product's Tm (degrees Celsius) as Primer3 gives it: for each of its own pairs, and for each
    // combination it checked; a pair not listed has none.
    std::map<PairPlace, double> productTms;
    // With a widening design: the steps it went through (0: the design does not widen), and whether it
    // went through every one without finding a pair of no off-target product (by products known) that
    // meets Primer3's pair rules.
    int designSteps = 0;
    bool noSpecificPair = false;
    // Whether known variants were kept out of primers (CORE_VARIANTS VCF), and those of every step's window.
    bool variantsChecked = false;
    std::vector<KnownVariant> keptOutVariants;
    // Why where the primers bind stays unknown, in a few words; empty when it is known or not searched.
    std::string sitesUnknownReason;
    // The genotyping assays designed beside the pairs (core/sequence/genotyping_assay.h), best first; null
    // for a design of pairs alone.
    std::shared_ptr<const AssayDesign> assays;
};

void resetPrimerSet(primerSet& set);
