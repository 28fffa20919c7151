// Which presses on the Run button start a run. A double click delivers a double press after its second
// press, and the second press itself arrives while the first run keeps the window busy: one click of the
// user, one run. Presses made while a run kept the window from reacting are not new requests either.
#pragma once

#include <cstdint>

class runPressFilter {
public:
    // singlePress: false for a double or triple press; pressTime: the press's X server time, milliseconds.
    bool startsRun(bool singlePress, std::uint32_t pressTime) const;
    // The run that the press at pressTime started has taken runMilliseconds. A press within the double-click
    // time of that press is the second half of the same click, however quickly the run ended.
    void runEnded(std::uint32_t pressTime, std::uint32_t runMilliseconds,
                  std::uint32_t doubleClickMilliseconds);

private:
    bool ranBefore = false;
    std::uint32_t busyUntil = 0;
};
