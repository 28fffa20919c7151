// What a batch will design: each SNP's contig found (a FASTA file, or a record of the genome) and its
// position checked against it, its run settings, and the identity its result must carry to count as done.
#pragma once

#include <string>
#include <vector>

#include "batch/snp_list.h"
#include "batch/snp_workdir.h"
#include "batch/source_record.h"

struct PlannedSnp {
    SnpEntry snp;
    SettingsMap settings; // of its run, in its own working directory
    // Its settings, the Primer3 settings and the content of every file its design reads (contig, database,
    // known variants and their index).
    std::string identity;
    std::vector<std::string> sources; // those files, to be found unchanged once the design is done
};

struct BatchPlan {
    SnpList list;                 // the input, with SNPs whose contig or position is wrong moved to bad
    std::vector<PlannedSnp> snps; // one a SNP of list.snps, in the same order
    bool widens = false;          // designs widen when no pair is specific: each pair's step is a column
    bool variantsChecked = false; // known variants are kept out of primers: each primer's count is a column
    bool writesJson = false;      // the settings ask for JSON: the batch writes its runs' documents as one
    std::string primer3Text;      // the Primer3 settings as the batch read them, copied for every SNP
};

// genome: the FASTA (absolute or relative to baseDir) whose records the input's contigs may name; empty
// for none. Contig files and the genome are indexed here (a ".fai" beside them), once for the whole batch;
// every file a design reads is identified once, through sources. primer3Text: the Primer3 settings read at
// the batch's start.
BatchPlan planBatch(SnpList list, const SettingsMap& shared, const std::string& baseDir,
                    const std::string& genome, const std::string& primer3Text, SourceRecord& sources);
