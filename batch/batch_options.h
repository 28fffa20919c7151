// quorlen-batch's command line: what to design, where results go, and which of its tasks to do.
#pragma once

#include <string>
#include <vector>

enum class BatchTask {
    DesignAll,  // every SNP, several at once
    List,       // print the stems of the designable SNPs
    DesignOne,  // one SNP by its stem, for a workflow engine
    Gather,     // the combined and summary files from the results present
    BuildIndex, // build the site index of the settings' database ahead of the runs, and nothing else
    Help,       // print the usage, whatever else the command line holds
};

struct BatchOptions {
    BatchTask task = BatchTask::DesignAll;
    std::string snpFile;
    std::string genome; // -g: the FASTA whose records the input's contigs may name
    std::string outputFolder = "batch";
    int jobs = 0;              // -j: SNPs at once; 0 means one a processor core
    bool keepWorkdirs = false; // --keep: a SNP's working directory stays after success
    std::string onlyStem;      // --only
    bool multiplex = false;    // --multiplex: the designed SNPs' pairs checked as one pool
};

extern const char* const BATCH_USAGE;

// False with error naming the argument at fault.
[[nodiscard]] bool parseBatchOptions(const std::vector<std::string>& args, BatchOptions& options,
                                     std::string& error);
