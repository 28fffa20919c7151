// How far a run has come as a whole, read from what the core tells of it.
#include "desk/run_progress.h"

#include <algorithm>
#include <cstdio>

namespace {

// The bar's end while the run lasts: listing the result and drawing the plots take the rest.
const double DESIGN_SHARE = 0.95;
// With assays, the share of the design that the pairs take.
const double PAIRS_SHARE = 0.6;

// "<prefix>N of M: ..." as N and M, both at least 1 and N at most M.
bool countOf(const std::string& message, const char* prefix, int& number, int& count) {
    const std::string pattern = std::string(prefix) + "%d of %d:";
    int n = 0, m = 0;
    if (message.rfind(prefix, 0) != 0 || std::sscanf(message.c_str(), pattern.c_str(), &n, &m) != 2 ||
        n < 1 || m < n)
        return false;
    number = n;
    count = m;
    return true;
}

} // namespace

void runProgress::start(bool assaysFollow) {
    runEnd = DESIGN_SHARE;
    pairsEnd = assaysFollow ? DESIGN_SHARE * PAIRS_SHARE : DESIGN_SHARE;
    base = 0;
    width = pairsEnd;
    stage = 0;
    stages = 1;
    doneSoFar = 0;
    seriesBegun = false;
}

bool runProgress::heard(const std::string& message) {
    const double before = doneSoFar;
    int number = 0, count = 0;
    if (countOf(message, "design step ", number, count)) {
        width = pairsEnd / count;
        base = width * (number - 1);
        stage = 0;
        seriesBegun = false;
        advanceTo(base);
    } else if (countOf(message, "stage ", number, count)) {
        if (number == 1 && seriesBegun) {
            // The assays' series, after the pairs' steps however many of them ran.
            base = std::max(doneSoFar, pairsEnd);
            width = runEnd - base;
        }
        seriesBegun = true;
        stage = number;
        stages = count;
        advanceTo(base + width * (stage - 1) / stages);
    }
    return doneSoFar != before;
}

void runProgress::moved(int done, int total) {
    if (total < 1)
        return;
    const double part = std::clamp(static_cast<double>(done) / total, 0.0, 1.0);
    // Outside any stage (a run that announces none) the whole series is one stage.
    const int at = std::max(stage, 1);
    advanceTo(base + width * (at - 1 + part) / stages);
}

void runProgress::finish() {
    doneSoFar = 1;
}

void runProgress::advanceTo(double fraction) {
    // A bar that went back would tell the user that work was undone.
    doneSoFar = std::max(doneSoFar, std::min(fraction, runEnd));
}
