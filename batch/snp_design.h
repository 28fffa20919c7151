// One SNP's design, in its own working directory: the run over the core, its ranked pairs as the export
// writes them, and why there are none.
#pragma once

#include <string>

#include "batch/snp_result.h"

// Runs the design the "quorlen.conf" of the current directory describes. identity is kept in the result.
SnpResult designSnpHere(const std::string& identity);
