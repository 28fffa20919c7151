// Spans of a primer's bases typed as text ("3'1-3'5,1"), and their indices into the per-base values.
#pragma once

#include <string>
#include <vector>

// Two locations; each counts a base, from 0, from the 3' end (flag 1) or from the 5' end (flag 0).
struct range {
    int from3Prime = 0;
    int from = 0;
    int to3Prime = 0;
    int to = 0;
};

// One location ("3'1", "5'1", "12") into the start of a range; the end stays 0.
range parseLoc(std::string text);
// A range list: items joined by ",", each one location or two joined by "-".
std::vector<range> parseRange(std::string text);
// The index into svec (which counts from the 3' end) of a location in a primer of length bases.
int getrealposition(int length, int from3Prime, int count);
// Clamps value in place into low..high and returns it.
int bound(int& value, int low, int high);
// The two ends of span as svec indices, each clamped to the primer, in ascending order; flags stay 0.
range getrealrange(int length, range span);
