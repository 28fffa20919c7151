// One SNP's design, in its own working directory: the run over the core, its ranked pairs as the export
// writes them, and why there are none.
#pragma once

#include <string>

#include "batch/snp_result.h"
#include "batch/snp_workdir.h"
#include "core/design/run_settings.h"

// A SNP's run settings, or why they were refused.
struct SnpRun {
    RunSettings settings;
    std::string refused; // empty when the settings read
};

// Reads the run settings of one SNP (those its working directory's "quorlen.conf" records).
SnpRun snpRunOf(const SettingsMap& settings);

// Designs in the current directory, the SNP's working directory. identity is kept in the result.
SnpResult designSnp(const std::string& identity, const SnpRun& run);
