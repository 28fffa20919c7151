// A run's genotyping assays, designed beside its pairs in the window of the design's last step: Primer3's
// candidates, every oligo searched in the database and scored as primers are, judged by what each
// combination of its primers amplifies, and ranked.
#pragma once

#include <memory>

#include "core/design/assay_primer3.h"
#include "core/design/primer_scorer.h"
#include "core/design/run_settings.h"
#include "core/sequence/genotyping_assay.h"

// The SNP's alleles for the run's assay, from CORE_SNP ALLELES or an ambiguity code at the SNP
// (contigBase). Throws RunFailure when the setting's first allele is not the contig's base, or when the
// alleles are known neither way.
SnpAlleles allelesForAssay(const RunSettings& s, char contigBase);

// The assays of the run's type, best first. pairs are the design's pairs, CAPS's candidates, in window's
// positions. Throws RunFailure when a tool fails or the enzyme table cannot be read.
std::shared_ptr<const AssayDesign> designAssays(const RunSettings& s, const SnpAlleles& alleles,
                                                const DesignWindow& window, PrimerScorer& scorer,
                                                const primerSet& pairs);

// Puts assays in their order: specific ones first, then by fewest off-target products (unknown ones last),
// the plug-in's score summed over the oligos (a score that is no number, or of an oligo BLAST found
// nowhere, after every number) and Primer3's penalty. Equal ones keep their order.
void rankAssays(std::vector<GenotypingAssay>& assays);
