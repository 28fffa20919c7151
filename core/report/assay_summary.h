// The summary's lines on a design's genotyping assays: the best assay with its oligos as they are ordered,
// whether it is specific, and what the design found to say.
#pragma once

#include <ostream>
#include <string>

#include "core/sequence/genotyping_assay.h"

// Whether the best assay makes its designed products only, in a sentence; the ranking puts specific assays
// first, so an unspecific best one means no candidate is specific.
std::string assaySpecificity(const GenotypingAssay& assay);
// The best assay (the ASSAY TABLE's first row), each oligo tail first, 5' to 3'; with none, a line saying so.
// The design's notes follow, one paragraph each.
void writeBestAssay(const AssayDesign& design, std::ostream& out);
