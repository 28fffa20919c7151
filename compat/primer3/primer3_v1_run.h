// Runs the real Primer3 on version-1 input, which Primer3 2.x no longer reads itself.
#pragma once

#include <istream>

// Rewrites the version-1 input to version-2 tags in a temporary file and runs primer3_core (found on PATH)
// on it with version-1 defaults; Primer3's output goes to standard output unchanged. Returns Primer3's exit
// status, or 1 when it could not be run at all.
int runPrimer3V1(std::istream& in);
