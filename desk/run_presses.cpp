// Which presses on the Run button start a run.
#include "desk/run_presses.h"

#include <algorithm>

bool runPressFilter::startsRun(bool singlePress, std::uint32_t pressTime) const {
    if (!singlePress)
        return false;
    // Server times wrap after 49 days: compare by their difference.
    return !ranBefore || static_cast<std::int32_t>(pressTime - busyUntil) >= 0;
}

void runPressFilter::runEnded(std::uint32_t pressTime, std::uint32_t runMilliseconds,
                              std::uint32_t doubleClickMilliseconds) {
    ranBefore = true;
    busyUntil = pressTime + std::max(runMilliseconds, doubleClickMilliseconds);
}
