// The BLAST+ command lines that stand in for legacy blastall.
#pragma once

#include <string>
#include <vector>

#include "compat/blastall/blastall_options.h"
#include "core/system/shell_command.h"

// Every blastn option of the search but its query and output files: what shapes the hits.
std::vector<std::string> blastnSearchOptions(const BlastallOptions& options);
// blastn in its classic mode with the options' scores, writing XML (-outfmt 5) to xmlFile.
CommandLine blastnCommand(const BlastallOptions& options, const std::string& xmlFile);

// makeblastdb indexing the FASTA file fastaFile under its own name, run in the file's folder because
// makeblastdb refuses an -out path that holds a blank; its progress chatter is dropped.
CommandLine makeblastdbCommand(const std::string& fastaFile);
