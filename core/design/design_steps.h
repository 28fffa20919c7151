// The design ladder's steps: each a half-window and a product size range, read from
// "HALFWINDOW:LOW-HIGH,..." and handed to Primer3 as a settings file of the step's own.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct DesignStep {
    int halfWindow = 0;
    int shortestProduct = 0;
    int longestProduct = 0;
};

// Whether a design with no specific pair is designed again wider, and the wider steps after the first
// (which is the design as the settings give it).
struct DesignWidening {
    bool widen = false;
    std::vector<DesignStep> widerSteps;
};

// Every entry "HALFWINDOW:LOW-HIGH" of plain positive numbers, LOW <= HIGH, each half-window larger than the
// one before. False with error naming the first bad entry.
[[nodiscard]] bool parseDesignSteps(const std::string& text, std::vector<DesignStep>& steps,
                                    std::string& error);

// The number of pairs the Primer3 settings ask for (PRIMER_NUM_RETURN); nothing when they do not say.
std::optional<int> primer3PairsAsked(std::istream& constraints);

// Pairs asked at a wider step: as many more as the window is wider than the first step's.
int pairsForStep(int firstPairs, int firstHalfWindow, int halfWindow);

// The Primer3 settings of a wider step: every line of constraints but its product size range and number of
// pairs, then the step's.
void writeStepConstraints(std::istream& constraints, const DesignStep& step, int pairs, std::ostream& out);
