// The legacy blastall command line: which options this program takes and what they mean.
#pragma once

#include <string>
#include <vector>

// A blastn search as legacy blastall describes it, with blastall's defaults.
struct BlastallOptions {
    std::string queryFile;     // -i
    std::string reportFile;    // -o
    std::string database;      // -d
    std::string evalue = "10"; // -e, kept as typed once it reads as a number
    int wordSize = 11;         // -W (0 keeps the default)
    bool filter = true;        // -F T/F: DUST on the query
    int reward = 1;            // -r
    int penalty = -3;          // -q
    int gapOpen = 5;           // -G (-1 keeps the default)
    int gapExtend = 2;         // -E (-1 keeps the default)
    int processors = 1;        // -a: blastn's threads; the answer is the same with any number
    // -z: the database length E-values are reckoned for (0: its real length); a fixed length makes -e
    // the same score cutoff in a database of any size.
    long long databaseLength = 0;
};

// Reads the arguments after the program name. On a bad command line returns false and error names the
// option or value at fault; options then holds no meaning.
[[nodiscard]] bool parseBlastallOptions(const std::vector<std::string>& args, BlastallOptions& options,
                                        std::string& error);
