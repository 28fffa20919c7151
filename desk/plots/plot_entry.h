// The plot toolbar's X and Y entries checked before the plots take them: a range list ("3'1-3'5",
// "1-5,3'1"), optionally followed by "|low-high", the axis's fixed bounds.
#pragma once

#include <string>

// Why the entry is no range list the plots can take (naming the part at fault); empty when it is one.
std::string axisEntryProblem(const std::string& entry);

// The entries the plots were last drawn from, and what was wrong with the ones refused since.
class plotEntryCheck {
public:
    // The entries taken before any check (the settings' defaults).
    void start(const std::string& x, const std::string& y);
    // True when both entries read as range lists: they become the ones taken, and the message empties.
    // Otherwise the ones taken stay, and the message names the bad entry, in one line.
    bool accept(const std::string& x, const std::string& y);

    const std::string& x() const { return takenX; }
    const std::string& y() const { return takenY; }
    const std::string& message() const { return problem; }

private:
    std::string takenX;
    std::string takenY;
    std::string problem;
};
