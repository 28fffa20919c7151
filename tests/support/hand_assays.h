// Genotyping assays built by hand for the tests of their report: one design of each type at a G/A SNP at
// contig position 1015, and a design that found none.
#pragma once

#include <memory>

#include "core/sequence/genotyping_assay.h"

// Two KASP candidates: the first specific, allele primers on the plus strand with LGC's tails and a common
// primer on the minus strand; the second the other way round, making 2 off-target products.
std::shared_ptr<const AssayDesign> kaspDesign();
// One TaqMan assay, a pair and two probes with their dye and quencher, where the oligos bind unknown.
std::shared_ptr<const AssayDesign> taqmanDesign();
// One CAPS assay whose enzyme (HinfI) cuts the G allele's product in two and leaves the A allele's whole, an
// oligo binding past the site limit.
std::shared_ptr<const AssayDesign> capsDesign();
// A CAPS design without an assay, and its note saying why.
std::shared_ptr<const AssayDesign> emptyCapsDesign();
