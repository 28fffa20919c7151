// The result list's section of a design's genotyping assays: one row an assay, best first, each opening its
// combinations' products; a design that made none says why in one row.
#pragma once

#include <string>

#include "core/sequence/genotyping_assay.h"
#include "desk/result_rows.h"

// "GENOTYPING ASSAYS (KASP, C/T)": the assay type and, when known, the alleles.
std::string assaySectionTitle(const AssayDesign& design);

// The section's rows: each assay's standing and score (the plug-in's, summed over its oligos), its oligos
// (role, allele, lower-case tail before the binding part, Tm, modifications) and its product with, for CAPS,
// the enzyme and each allele's fragments; then one row of the design's notes, which alone stands when there
// is no assay.
resultSection assaySection(const AssayDesign& design);
