// The ASSAY TABLE after the four result tables: one row a candidate genotyping assay, best first, with its
// oligos, product, off-target products and, for CAPS, the enzyme and each allele's fragments.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/design/pair_products.h"
#include "core/sequence/genotyping_assay.h"

// An assay's counts in the form of a pair's, so that they read as the pair tables write them.
PairProducts productsOf(const GenotypingAssay& assay);
// The sizes of one allele's fragments, in the product's order: "120+80".
std::string fragmentSizes(const std::vector<long>& fragments);
// Each allele's fragments as the enzyme cuts its product: "C: 120+80  T: 200"; "" without an enzyme.
std::string fragmentsText(const GenotypingAssay& assay);
// Prints the table of the design's assays; with none, a line saying so and the design's notes.
void writeAssayTable(const AssayDesign& design, std::ostream& out);
