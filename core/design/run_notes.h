// Says why a run found no primer pair, and what Primer3 warned of, on standard error and in the progress log.
#pragma once

#include <string>
#include <vector>

#include "core/design/snp_site.h"
#include "core/tools/primer3_explanation.h"

// Primer3's warnings and, with no pair, a heading line followed by Primer3's reasons and where the SNP lies.
std::vector<std::string> primer3AnswerNotes(const Primer3Account& account, const SnpWindow& site,
                                            int pairsFound);
// Reads Primer3's answer file and reports primer3AnswerNotes line by line.
void reportPrimer3Answer(const std::string& answerPath, const SnpWindow& site, int pairsFound);
// When the SNP lies too near a contig end for any pair, says so and returns true: Primer3 need not run.
bool reportUnreachableTarget(const SnpWindow& site);
