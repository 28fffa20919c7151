// The pairs of a SNP that may go into a pool of assays: its best pair and the ones that may stand in for
// it, each with where its primers bind, kept in the SNP's result so that a pool can be checked later.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/report/result_sections.h"
#include "core/sequence/binding_site.h"

// A pair's primers with their binding sites; null sites are unknown (the search told none).
struct PoolCandidate {
    std::size_t pairLine = 0; // its place among the SNP's pair lines, from 0: its rank less one
    std::string left, right;
    std::shared_ptr<const std::vector<BindingSite>> leftSites, rightSites;
};

// At most this many pairs a SNP are kept: the best one and those that may stand in for it.
constexpr std::size_t POOL_CANDIDATES = 5;

// The export's first pair, then the later ones that break no Primer3 pair rule and make no more off-target
// products than the first, in the export's order (passingFirst), up to POOL_CANDIDATES.
std::vector<PoolCandidate> poolCandidatesOf(const resultSections& sections, long maxProductSize);

// One line: the pair line, both sequences and both primers' sites ("unknown", or sites separated by ";",
// each "subject,+|-,5' end,3' end,mismatches,3' mismatches").
std::string formatPoolCandidate(const PoolCandidate& candidate);
// Nothing when the line is not such a line.
[[nodiscard]] std::optional<PoolCandidate> parsePoolCandidate(const std::string& line);
