// The summary's lines on a design's genotyping assays: the best assay with its oligos as they are ordered,
// whether it is specific, and what the design found to say.
#pragma once

#include <ostream>

#include "core/sequence/genotyping_assay.h"

// The best assay (the ASSAY TABLE's first row), each oligo tail first, 5' to 3'; with none, a line saying so.
// The design's notes follow, one paragraph each.
void writeBestAssay(const AssayDesign& design, std::ostream& out);
