// Runs Primer3 on the window around the SNP and reads its primer pairs back.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "core/sequence/primer_data.h"

// A stretch of the sequence handed to Primer3 that no primer may cover: its first position (in the same
// positions as the SNP's) and its length.
struct ExcludedStretch {
    int start = 0;
    int length = 0;
};

// How Primer3 is called: its working folder, its command, the settings file it is given, whether its answer
// is echoed, and whether it checks every left/right combination against its pair rules.
struct Primer3Call {
    std::string folder;
    std::string program;
    std::string constraints;
    bool echo = false;
    bool checkCombinations = false;
};

// Splits one "tag=value" text; the last "=" decides.
class dictionary {
public:
    void convert(const std::string& text);
    std::string return_key() const { return key; }
    std::string return_value() const { return value; }

private:
    std::string key;
    std::string value;
};

bool match_L_seq(const std::string& key);
bool match_R_seq(const std::string& key);
bool match_L_pos_len(const std::string& key);
bool match_R_pos_len(const std::string& key);
// "231,20" gives 231 and 20.
void get_no(const std::string& text, int& position, int& length);

// Primer3's input record: the constraint lines, the sequence line, the TARGET around the SNP, the stretches
// no primer may cover (when there are any), "=".
void writePrimer3Input(std::istream& constraints, std::istream& sequenceFile, int snpInWindow, int margin,
                       const std::vector<ExcludedStretch>& excluded, std::ostream& input);
// The same with the sequence's own tags (a TARGET or the tags of an assay) in place of the SNP's TARGET.
void writePrimer3Input(std::istream& constraints, std::istream& sequenceFile,
                       const std::vector<std::string>& sequenceTags,
                       const std::vector<ExcludedStretch>& excluded, std::ostream& input);
// The TARGET line: the stretch around the SNP (a window position) that every pair encloses.
std::string primer3Target(int snpInWindow, int margin);
// The EXCLUDED_REGION line of the stretches, "start,length start,length ..."; "" when there are none.
std::string primer3Excluded(const std::vector<ExcludedStretch>& excluded);
// Left and right primers of an output record, pair i being left i with right i, with the Tm and GC content
// Primer3 gives for each and each pair's product Tm (none when Primer3 gives fewer than one a pair).
primerSet readPrimer3Output(std::istream& output);
// The internal oligos (probes) of an output record, in the order readPrimer3Output gives the pairs.
std::vector<Primer_data> readPrimer3Internal(std::istream& output);
// A figure of each pair (PRIMER_PAIR_<index>_<figure>, e.g. PENALTY), in the same order; 0 where missing.
std::vector<double> readPrimer3PairFigures(std::istream& output, const std::string& figure);
// The value of a PRIMER_ERROR line of the output, or "" when there is none.
std::string primer3Error(std::istream& output);
// True when the output holds the "=" line that ends every Primer3 answer.
bool primer3AnswerComplete(std::istream& output);
void echoPrimers(const primerSet& set, std::ostream& out);

// Writes the input, runs Primer3 (program < input > output) and reads the primers.
// Throws RunFailure when a file cannot be used, Primer3 fails or reports PRIMER_ERROR.
primerSet primer_main(const std::string& sequencePath, int snpInWindow, int margin,
                      const std::vector<ExcludedStretch>& excluded, const std::string& constraintsPath,
                      const std::string& inputPath, const std::string& outputPath, const std::string& program,
                      bool echo);
// The same with the sequence's own tags in place of the SNP's TARGET.
primerSet primer_main(const std::string& sequencePath, const std::vector<std::string>& sequenceTags,
                      const std::vector<ExcludedStretch>& excluded, const std::string& constraintsPath,
                      const std::string& inputPath, const std::string& outputPath, const std::string& program,
                      bool echo);
