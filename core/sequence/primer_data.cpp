// The primer record: its score store's ownership, reading scores from the store, and its text forms.
#include "core/sequence/primer_data.h"

#include <cstdlib>
#include <iostream>
#include <utility>

#include "core/sequence/fasta_loader.h"
#include "core/text/int_conversion.h"
#include "core/text/text_utils.h"

namespace {

// A copy of a record shares the store but never owns it, so every store is released once.
int copiedStoreMode(int mode) { return mode == STORE_OWNER ? STORE_SHARER : mode; }

int globalPosition(int windowPosition, const fastaLoader* loader) {
    return loader ? loader->local2Global(windowPosition) : windowPosition;
}

} // namespace

Primer_data::Primer_data(int pos, int len, const NucleoString& seq) : pos(pos), len(len), seq(seq) {}

Primer_data::Primer_data(const Primer_data& other)
    : name(other.name), pos(other.pos), len(other.len), seq(other.seq), ss(other.ss), partner(other.partner),
      svec(other.svec), scores(other.scores), storeMode(copiedStoreMode(other.storeMode)),
      foundNowhere(other.foundNowhere), tm(other.tm), gcPercent(other.gcPercent),
      bindingSites(other.bindingSites) {}

Primer_data& Primer_data::operator=(const Primer_data& other) {
    copyPlainFields(other);
    adoptStore(other.scores, copiedStoreMode(other.storeMode));
    return *this;
}

Primer_data::Primer_data(Primer_data&& other) noexcept
    : name(std::move(other.name)), pos(other.pos), len(other.len), seq(std::move(other.seq)), ss(other.ss),
      partner(other.partner), svec(std::move(other.svec)), scores(other.scores), storeMode(other.storeMode),
      foundNowhere(other.foundNowhere), tm(other.tm), gcPercent(other.gcPercent),
      bindingSites(std::move(other.bindingSites)) {
    other.scores = nullptr;
    other.storeMode = STORE_NONE;
}

Primer_data& Primer_data::operator=(Primer_data&& other) noexcept {
    if (this == &other)
        return *this;
    name = std::move(other.name);
    seq = std::move(other.seq);
    svec = std::move(other.svec);
    pos = other.pos;
    len = other.len;
    ss = other.ss;
    partner = other.partner;
    foundNowhere = other.foundNowhere;
    tm = other.tm;
    gcPercent = other.gcPercent;
    bindingSites = std::move(other.bindingSites);
    adoptStore(other.scores, other.storeMode);
    other.scores = nullptr;
    other.storeMode = STORE_NONE;
    return *this;
}

Primer_data::~Primer_data() { releaseStore(); }

void Primer_data::copyPlainFields(const Primer_data& other) {
    name = other.name;
    pos = other.pos;
    len = other.len;
    seq = other.seq;
    ss = other.ss;
    partner = other.partner;
    svec = other.svec;
    foundNowhere = other.foundNowhere;
    tm = other.tm;
    gcPercent = other.gcPercent;
    bindingSites = other.bindingSites;
}

void Primer_data::releaseStore() {
    if (storeMode == STORE_OWNER)
        delete scores;
    scores = nullptr;
    storeMode = STORE_NONE;
}

void Primer_data::adoptStore(scoreStore* store, int mode) {
    // Taking over the store this record owns already keeps it owned; releasing it would leave it dangling.
    if (storeMode == STORE_OWNER && scores == store)
        return;
    releaseStore();
    scores = store;
    storeMode = mode;
}

void Primer_data::becomeOwner() {
    if (scores)
        return;
    scores = new scoreStore("", "");
    storeMode = STORE_OWNER;
}

void Primer_data::becomeSharer(scoreStore* store) { adoptStore(store, STORE_SHARER); }

double Primer_data::refreshSingleScore(const std::string& key) {
    if (!scores) {
        std::cerr << "ss score not \n";
        return ss;
    }
    ss = std::atof((*scores)[key].c_str());
    return ss;
}

std::vector<double> Primer_data::refreshSeqScore(const std::string& key) {
    if (!scores) {
        std::cerr << "svec score not \n";
        return svec;
    }
    svec = str_split_double((*scores)[key], ",");
    return svec;
}

std::string Primer_data::getSvecSeq() const {
    std::string text;
    for (double value : svec)
        text += "." + strof(truncToInt(value));
    return text;
}

std::string Primer_data::getPosSeq(fastaLoader* loader) const { return name + " " + posLenSeq(loader); }

std::string Primer_data::posLenSeq(const fastaLoader* loader) const {
    return strof(globalPosition(pos, loader)) + "," + strof(len) + " " + seq.toString();
}

void Primer_data::print(int mode, fastaLoader* loader, std::ostream& out) const {
    if (mode == 0)
        out << posLenSeq(loader);
    else if (mode == 1)
        out << posLenSeq(loader) << '\t' << getSvecSeq();
}

void Primer_data::print(int mode, fastaLoader* loader) const { print(mode, loader, std::cout); }

void resetPrimerSet(primerSet& set) {
    set.left.clear();
    set.right.clear();
}
