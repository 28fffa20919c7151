// The BLAST+ command lines that stand in for legacy blastall, every path and value shell-quoted.
#include "compat/blastall/blast_commands.h"

#include <filesystem>

#include "core/pipeline/shell_command.h"

std::string blastnCommand(const BlastallOptions& options, const std::string& xmlFile) {
    // blastn splits -db at blanks into several databases unless the name is in double quotes.
    return "blastn -task blastn -query " + shellQuote(options.queryFile) + " -db " +
           shellQuote("\"" + options.database + "\"") + " -out " + shellQuote(xmlFile) + " -outfmt 5" +
           " -evalue " + shellQuote(options.evalue) + " -word_size " + std::to_string(options.wordSize) +
           " -reward " + std::to_string(options.reward) + " -penalty " + std::to_string(options.penalty) +
           " -gapopen " + std::to_string(options.gapOpen) + " -gapextend " +
           std::to_string(options.gapExtend) + " -dust " + (options.filter ? "yes" : "no");
}

std::string makeblastdbCommand(const std::string& fastaFile) {
    std::filesystem::path path(fastaFile);
    std::string folder = path.parent_path().empty() ? "." : path.parent_path().string();
    std::string name = shellQuote(path.filename().string());
    return "cd " + shellQuote(folder) + " && makeblastdb -in " + name + " -dbtype nucl -out " + name +
           " > /dev/null";
}
