// What a batch will design: each SNP's contig found (a FASTA file, or a record of the genome), its position
// and reference base checked against it, where its run takes its window from, and the identity its result
// must carry to count as done.
#pragma once

#include <string>
#include <vector>

#include "batch/snp_list.h"
#include "batch/snp_workdir.h"
#include "batch/source_record.h"

// What a SNP needs kept while the batch plans and runs: its run's settings are made again from the shared
// ones when it is designed, so that a long list holds no copy of them a line.
struct PlannedSnp {
    SnpEntry snp;
    SnpSite site;
    // The hash of its settings, the Primer3 settings and the content of every file its design reads
    // (contig, database, known variants and their index).
    std::string identity;
};

struct BatchPlan {
    SnpList list;                 // the input, with SNPs whose contig, position or base is wrong moved to bad
    std::vector<PlannedSnp> snps; // one a SNP of list.snps, in the same order
    bool widens = false;          // designs widen when no pair is specific: each pair's step is a column
    bool variantsChecked = false; // known variants are kept out of primers: each primer's count is a column
    bool writesJson = false;      // the settings ask for JSON: the batch writes its runs' documents as one
    bool writesAssays = false;    // the settings' assay type is not PAIR: the batch writes every best assay
    std::string primer3Copy;      // the batch's copy of the Primer3 settings, which every SNP's run reads
    // What the batch tells once about the list as a whole: contig names read as their "chr" twin, and most
    // reference bases not being the genome's (that first).
    std::vector<std::string> notes;
};

// genome: the FASTA (absolute or relative to baseDir) whose records the input's contigs may name, by their
// name or its "chr" twin as known variants are; empty for none. Contig files and the genome are indexed
// here (a ".fai" beside them), once for the whole batch; every file a design reads is identified once,
// through sources. primer3Text: the Primer3 settings read at the batch's start; primer3Copy: where the
// batch keeps them for its runs.
BatchPlan planBatch(SnpList list, const SettingsMap& shared, const std::string& baseDir,
                    const std::string& genome, const std::string& primer3Text, const std::string& primer3Copy,
                    SourceRecord& sources);

// The settings of a planned SNP's run.
SettingsMap plannedSettings(const BatchPlan& plan, const PlannedSnp& planned, const SettingsMap& shared,
                            const std::string& baseDir);
// The files a SNP's design reads besides its settings (contig, database, known variants and their index),
// as its run's settings name them.
std::vector<std::string> sourceFilesOf(const SettingsMap& settings);
