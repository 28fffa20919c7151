// The BLAST+ command lines that stand in for legacy blastall.
#include "compat/blastall/blast_commands.h"

#include <filesystem>

std::vector<std::string> blastnSearchOptions(const BlastallOptions& options) {
    // blastn splits -db at blanks into several databases unless the name is in double quotes.
    std::vector<std::string> words = {"-task",      "blastn",
                                      "-db",        "\"" + options.database + "\"",
                                      "-outfmt",    "5",
                                      "-evalue",    options.evalue,
                                      "-word_size", std::to_string(options.wordSize),
                                      "-reward",    std::to_string(options.reward),
                                      "-penalty",   std::to_string(options.penalty),
                                      "-gapopen",   std::to_string(options.gapOpen),
                                      "-gapextend", std::to_string(options.gapExtend),
                                      "-dust",      options.filter ? "yes" : "no"};
    if (options.databaseLength > 0) {
        words.push_back("-dbsize");
        words.push_back(std::to_string(options.databaseLength));
    }
    return words;
}

CommandLine blastnCommand(const BlastallOptions& options, const std::string& xmlFile) {
    std::vector<std::string> arguments = {"-query", options.queryFile, "-out", xmlFile};
    for (std::string& option : blastnSearchOptions(options))
        arguments.push_back(std::move(option));
    // Not a search option: threads change how fast the answer comes, not the answer (nor a cached search).
    if (options.processors > 1) {
        arguments.push_back("-num_threads");
        arguments.push_back(std::to_string(options.processors));
    }
    CommandLine command("blastn", std::move(arguments));
    // blastn faults in hundreds of thousands of fresh pages for what it finds at a repeat site; glibc's
    // malloc on huge pages takes about three quarters of its time there, with the same answer.
    command.environmentDefaults = {{"GLIBC_TUNABLES", "glibc.malloc.hugetlb=1"}};
    return command;
}

CommandLine makeblastdbCommand(const std::string& fastaFile) {
    std::filesystem::path path(fastaFile);
    const std::string name = path.filename().string();
    CommandLine command("makeblastdb", {"-in", name, "-dbtype", "nucl", "-out", name});
    command.workingDirectory = path.parent_path().empty() ? "." : path.parent_path().string();
    command.outputFile = "/dev/null";
    return command;
}
