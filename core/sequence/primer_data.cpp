// The primer record: getting or sharing a score store, reading scores from it, and its text forms.
#include "core/sequence/primer_data.h"

#include <cstdlib>
#include <iostream>
#include <utility>

#include "core/sequence/fasta_loader.h"
#include "core/text/int_conversion.h"
#include "core/text/progress_hook.h"
#include "core/text/text_utils.h"

namespace {

// Without a loader the window position comes back unchanged, so callers may pass null.
int globalPosition(int windowPosition, const fastaLoader* loader) {
    return loader ? loader->local2Global(windowPosition) : windowPosition;
}

} // namespace

Primer_data::Primer_data(int pos, int len, const NucleoString& seq) : pos(pos), len(len), seq(seq) {}

// A store taken through becomeSharer counts too: the call then changes nothing, and scores already
// there stay.
void Primer_data::becomeOwner() {
    if (!scores)
        scores = std::make_shared<scoreStore>("", "");
}

// Passing null leaves the record without a store, and the refresh methods then only give a notice.
void Primer_data::becomeSharer(std::shared_ptr<scoreStore> store) {
    scores = std::move(store);
}

double Primer_data::refreshSingleScore(const std::string& key) {
    if (!scores) {
        pipelineNotice("ss score not ");
        // ss keeps its earlier value here, which is UNSCORED if no score was ever read.
        return ss;
    }
    // atof gives 0 for text that does not start with a number, so such an answer reads as 0, not
    // as UNSCORED.
    ss = std::atof((*scores)[key].c_str());
    return ss;
}

std::vector<double> Primer_data::refreshSeqScore(const std::string& key) {
    if (!scores) {
        pipelineNotice("svec score not ");
        return svec;
    }
    svec = str_split_double((*scores)[key], ",");
    return svec;
}

// Values 12.9 and -3.2 give ".12.-3"; an empty svec gives an empty text.
std::string Primer_data::getSvecSeq() const {
    std::string text;
    for (double value : svec)
        text += "." + strof(truncToInt(value));
    return text;
}

std::string Primer_data::getPosSeq(fastaLoader* loader) const {
    return name + " " + posLenSeq(loader);
}

std::string Primer_data::posLenSeq(const fastaLoader* loader) const {
    return strof(globalPosition(pos, loader)) + "," + strof(len) + " " + seq.toString();
}

void Primer_data::print(int mode, fastaLoader* loader, std::ostream& out) const {
    if (mode == 0)
        out << posLenSeq(loader);
    else if (mode == 1)
        out << posLenSeq(loader) << '\t' << getSvecSeq();
}

void Primer_data::print(int mode, fastaLoader* loader) const {
    print(mode, loader, runEcho());
}

// Positions stay window positions, never passed through a loader, because the maps of primerSet
// are keyed by them.
PairPlace placeOf(const Primer_data& left, const Primer_data& right) {
    return {left.pos, left.len, right.pos, right.len};
}

// Puts every field of primerSet back to its initial state; a field added there needs a line here,
// or its value outlives the reset.
void resetPrimerSet(primerSet& set) {
    set.left.clear();
    set.right.clear();
    set.combinationsChecked = false;
    set.brokenPairRules.clear();
    set.productTms.clear();
    set.designSteps = 0;
    set.noSpecificPair = false;
    set.variantsChecked = false;
    set.keptOutVariants.clear();
    set.sitesUnknownReason.clear();
    set.assays.reset();
}
