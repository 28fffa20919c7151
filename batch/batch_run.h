// Runs a batch's SNPs, several at once, each designed by a process of its own in its own working
// directory; stops cleanly on Ctrl-C.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "batch/snp_design.h"
#include "batch/snp_result.h"
#include "core/system/source_identity.h"

// What a job needs once its turn comes.
struct JobStart {
    // The files the design reads as the batch found them at its start: one changed while the SNP was
    // designed leaves a failed result, to be designed again.
    std::vector<std::pair<std::string, SourceIdentity>> sources;
    SnpRun run;
};

struct BatchJob {
    std::string id;
    long line = 0;
    std::string workdir;    // laid out by start
    std::string resultPath; // written in one step when the design ends
    std::string identity;
    // Lays out the working directory and gives what the design reads, just before the job runs, so that a
    // long batch neither holds every SNP's settings nor makes every folder before its first design. False
    // with error naming what could not be made: the SNP then fails with that reason.
    std::function<bool(JobStart& start, std::string& error)> start;
};

struct BatchRunOptions {
    int parallel = 1;
    // The cores the designs share (each gets its part for blastn); 0 for the machine's usable cores.
    int cores = 0;
    bool keepWorkdirs = false; // else a working directory is removed once its SNP has a result
    bool terminal = false;     // progress as one line rewritten in place, else a log line a SNP
};

// Runs the jobs, at most parallel at once. The first Ctrl-C starts no more and lets the running ones end;
// a second one stops those too (their SNPs stay without a result, to be redone). False when interrupted.
[[nodiscard]] bool runBatchJobs(const std::vector<BatchJob>& jobs, const BatchRunOptions& options,
                                std::ostream& log);
