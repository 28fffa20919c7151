// CAPS assays: the design's pairs whose product a restriction enzyme cuts for one allele and not the other.
#pragma once

#include <string>
#include <vector>

#include "core/design/assay_primer3.h"
#include "core/design/run_settings.h"
#include "core/sequence/genotyping_assay.h"

// Every pair of pairs (window positions of window, primers searched and scored) whose product an enzyme of
// the run's table tells apart for the two alleles, with the enzyme that does so most clearly; when none
// does, a note says so. Throws RunFailure naming the table when it cannot be read.
std::vector<GenotypingAssay> capsAssays(const RunSettings& s, const SnpAlleles& alleles,
                                        const DesignWindow& window, const primerSet& pairs,
                                        std::vector<std::string>& notes);
