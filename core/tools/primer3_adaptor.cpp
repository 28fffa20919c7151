// Runs Primer3 on the window around the SNP and reads its primer pairs back.
#include "core/tools/primer3_adaptor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stack>

#include "core/system/shell_command.h"
#include "core/text/int_conversion.h"
#include "core/text/progress_hook.h"
#include "core/text/shown_value.h"
#include "core/text/text_utils.h"
#include "core/tools/run_failure.h"
#include "core/tools/working_file.h"

namespace {

// Accepts both the unnumbered key, PRIMER_LEFT_SEQUENCE, and the numbered one,
// PRIMER_LEFT_2_SEQUENCE. The index itself is not looked at: pairs are matched later by the order
// in which their entries arrive.
bool matchSequenceKey(const std::string& key, const std::string& side) {
    return startsWith(key, "PRIMER_" + side + "_SEQUENCE") ||
           (startsWith(key, "PRIMER_" + side + "_") && endsWith(key, "SEQUENCE"));
}

// PRIMER_LEFT and PRIMER_LEFT_2 match, while PRIMER_LEFT_2_TM does not, because its last character
// is no digit. The prefix test has to come first: it guarantees that the key is not empty when
// back() is called. The cast is needed because isdigit is undefined for negative char values.
bool matchPositionKey(const std::string& key, const std::string& side) {
    return key == "PRIMER_" + side ||
           (startsWith(key, "PRIMER_" + side + "_") && std::isdigit(static_cast<unsigned char>(key.back())));
}

// "PRIMER_<side>_<figure>" (the first pair of a version-1 answer) or "PRIMER_<side>_<index>_<figure>".
bool matchFigureKey(const std::string& key, const std::string& side, const std::string& figure) {
    const std::string prefix = "PRIMER_" + side + "_", suffix = "_" + figure;
    if (key == prefix + figure)
        return true;
    // The length must exceed prefix and suffix together, so that at least one character is left
    // for the index and the substr below cannot underflow.
    if (key.size() <= prefix.size() + suffix.size() || !startsWith(key, prefix) || !endsWith(key, suffix))
        return false;
    // For PRIMER_LEFT_3_TM the prefix takes 12 characters and the suffix 3 of the 16, which leaves
    // "3". A longer name with the same ending, such as PRIMER_LEFT_3_SELF_ANY_TM, leaves
    // "3_SELF_ANY" and is refused, so it cannot put a foreign number on the stack.
    const std::string index = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
    return index.find_first_not_of("0123456789") == std::string::npos;
}

// Copies the top before pop() destroys it. An exhausted stack gives 0, so callers need no check of
// their own.
double popOrZero(std::stack<double>& figures) {
    if (figures.empty())
        return 0.0;
    const double top = figures.top();
    figures.pop();
    return top;
}

// The primers of one side, popped from the stacks: the last one Primer3 reported comes first.
struct SideStacks {
    std::stack<NucleoString> sequences;
    std::stack<int> positions;
    std::stack<int> lengths;
    std::stack<double> tms;
    std::stack<double> gcPercents;

    // Pushes to both stacks every time, even when the text holds no length. drain() relies on
    // this: it tests only positions before it takes from lengths.
    void pushPosition(const std::string& value) {
        int position = 0, length = 0;
        get_no(value, position, length);
        positions.push(position);
        lengths.push(length);
    }

    void pushFigures(const std::string& key, const std::string& side, const std::string& value) {
        if (matchFigureKey(key, side, "TM"))
            tms.push(std::atof(value.c_str()));
        if (matchFigureKey(key, side, "GC_PERCENT"))
            gcPercents.push(std::atof(value.c_str()));
    }

    // Records pair entries by their depth; an entry without its partner entry is left out, and a figure
    // Primer3 did not give stays 0.
    std::vector<Primer_data> drain() {
        // Entries are popped, so the result runs opposite to the answer: pairs reported as 0, 1, 2
        // come out as 2, 1, 0. Both sides and the pair figures are reversed in the same way, which
        // keeps equal indices together; changing the order in one place only would mismatch them.
        std::vector<Primer_data> primers;
        while (!sequences.empty() && !positions.empty()) {
            // The reference is good only until the next emplace_back, which may move the vector's
            // elements, so the figures are filled in within the same round.
            Primer_data& primer = primers.emplace_back(positions.top(), lengths.top(), sequences.top());
            sequences.pop();
            positions.pop();
            lengths.pop();
            primer.tm = popOrZero(tms);
            primer.gcPercent = popOrZero(gcPercents);
        }
        return primers;
    }
};

void echoSide(const char* title, const std::vector<Primer_data>& primers, std::ostream& out) {
    out << title << "\n";
    for (const Primer_data& primer : primers)
        out << primer.pos << " " << primer.len << " " << primer.seq.toString() << "\n";
}

} // namespace

// Text without "=" leaves key and value as they were, so the readers below use a fresh dictionary
// for each token; a reused one would report the previous entry again. The record's closing "="
// gives an empty key, which no matcher accepts.
void dictionary::convert(const std::string& text) {
    std::string::size_type equals = text.rfind('=');
    if (equals == std::string::npos)
        return;
    key = text.substr(0, equals);
    value = text.substr(equals + 1);
}

bool match_L_seq(const std::string& key) {
    return matchSequenceKey(key, "LEFT");
}
bool match_R_seq(const std::string& key) {
    return matchSequenceKey(key, "RIGHT");
}
bool match_L_pos_len(const std::string& key) {
    return matchPositionKey(key, "LEFT");
}
bool match_R_pos_len(const std::string& key) {
    return matchPositionKey(key, "RIGHT");
}

void get_no(const std::string& text, int& position, int& length) {
    std::string::size_type comma = text.find(',');
    position = intOf(text.substr(0, comma));
    // Without a comma the whole text is read as the position and the length becomes 0.
    length = comma == std::string::npos ? 0 : intOf(text.substr(comma + 1));
}

void writePrimer3Input(std::istream& constraints, std::istream& sequenceFile, int snpInWindow, int margin,
                       const std::vector<ExcludedStretch>& excluded, std::ostream& input) {
    writePrimer3Input(constraints, sequenceFile, {primer3Target(snpInWindow, margin)}, excluded, input);
}

// Builds the record in the order constraints, sequence, tags, excluded stretches, terminator. The
// constraints are copied as they are apart from blank lines, so they must not hold a line that is
// just "=": it would end the record before the sequence.
void writePrimer3Input(std::istream& constraints, std::istream& sequenceFile,
                       const std::vector<std::string>& sequenceTags,
                       const std::vector<ExcludedStretch>& excluded, std::ostream& input) {
    std::string line;
    while (std::getline(constraints, line))
        if (!line.empty())
            input << line << "\n";
    std::string sequenceLine;
    // Reads up to the first white space only, so the sequence entry must be a single word at the
    // start of its file.
    sequenceFile >> sequenceLine;
    input << sequenceLine << "\n";
    for (const std::string& tag : sequenceTags)
        input << tag << "\n";
    const std::string excludedLine = primer3Excluded(excluded);
    if (!excludedLine.empty())
        input << excludedLine << "\n";
    input << "=";
}

// The stretch reaches margin positions to each side and includes the SNP itself: position 200 with
// margin 10 gives TARGET=190,21, which covers 190 to 210. Margin 0 targets the SNP alone.
std::string primer3Target(int snpInWindow, int margin) {
    return "TARGET=" + std::to_string(snpInWindow - margin) + "," + std::to_string(2 * margin + 1);
}

// The tag is written once, before the first stretch, and later stretches follow after a blank:
// (10,5) and (40,3) give EXCLUDED_REGION=10,5 40,3.
std::string primer3Excluded(const std::vector<ExcludedStretch>& excluded) {
    std::string line;
    for (const ExcludedStretch& stretch : excluded)
        line += (line.empty() ? "EXCLUDED_REGION=" : " ") + std::to_string(stretch.start) + "," +
                std::to_string(stretch.length);
    return line;
}

// Offers each token to all matchers and lets the stacks collect what fits. Reading goes by white
// space, so an explanation with blanks falls apart into tokens that match nothing. It does not
// stop at "=", so the stream should hold one record: the entries of several would be mixed in the
// same stacks.
primerSet readPrimer3Output(std::istream& output) {
    SideStacks left, right;
    std::stack<double> productTms;
    std::string token;
    while (output >> token) {
        dictionary entry;
        entry.convert(token);
        const std::string key = entry.return_key();
        if (match_L_seq(key))
            left.sequences.push(NucleoString(entry.return_value()));
        if (match_R_seq(key))
            right.sequences.push(NucleoString(entry.return_value()));
        if (match_L_pos_len(key))
            left.pushPosition(entry.return_value());
        if (match_R_pos_len(key))
            right.pushPosition(entry.return_value());
        left.pushFigures(key, "LEFT", entry.return_value());
        right.pushFigures(key, "RIGHT", entry.return_value());
        if (matchFigureKey(key, "PAIR", "PRODUCT_TM"))
            productTms.push(std::atof(entry.return_value().c_str()));
    }
    primerSet set;
    set.left = left.drain();
    set.right = right.drain();
    // Taken by depth like the primers, so only when every pair has one: a missing one would shift the rest.
    if (productTms.size() == std::min(set.left.size(), set.right.size()))
        for (std::size_t i = 0; !productTms.empty(); ++i)
            set.productTms[placeOf(set.left[i], set.right[i])] = popOrZero(productTms);
    return set;
}

// Uses the same stacks as the pairs, so probe i belongs to pair i as long as every pair has a
// probe. Reads the stream to its end; the caller has to rewind it before another reader.
std::vector<Primer_data> readPrimer3Internal(std::istream& output) {
    SideStacks internal;
    std::string token;
    while (output >> token) {
        dictionary entry;
        entry.convert(token);
        const std::string key = entry.return_key();
        if (matchSequenceKey(key, "INTERNAL"))
            internal.sequences.push(NucleoString(entry.return_value()));
        if (matchPositionKey(key, "INTERNAL"))
            internal.pushPosition(entry.return_value());
        internal.pushFigures(key, "INTERNAL", entry.return_value());
    }
    return internal.drain();
}

std::vector<double> readPrimer3PairFigures(std::istream& output, const std::string& figure) {
    std::stack<double> figures;
    std::string token;
    while (output >> token) {
        dictionary entry;
        entry.convert(token);
        if (matchFigureKey(entry.return_key(), "PAIR", figure))
            figures.push(std::atof(entry.return_value().c_str()));
    }
    // Popping reverses the answer's order, as drain() does for the primers, so that the indices
    // agree.
    std::vector<double> inOrder;
    while (!figures.empty())
        inOrder.push_back(popOrZero(figures));
    return inOrder;
}

std::string primer3Error(std::istream& output) {
    const std::string tag = "PRIMER_ERROR=";
    std::string line;
    while (std::getline(output, line))
        if (startsWith(line, tag))
            return line.substr(tag.size());
    return "";
}

// Looks for a line that is exactly "=", since "=" also stands inside each tag line. An answer cut
// off in the middle of a record lacks it.
bool primer3AnswerComplete(std::istream& output) {
    std::string line;
    while (std::getline(output, line))
        if (line == "=")
            return true;
    return false;
}

void echoPrimers(const primerSet& set, std::ostream& out) {
    echoSide("Left primer:", set.left, out);
    echoSide("Right primer:", set.right, out);
}

primerSet primer_main(const std::string& sequencePath, int snpInWindow, int margin,
                      const std::vector<ExcludedStretch>& excluded, const std::string& constraintsPath,
                      const std::string& inputPath, const std::string& outputPath, const std::string& program,
                      bool echo) {
    return primer_main(sequencePath, {primer3Target(snpInWindow, margin)}, excluded, constraintsPath,
                       inputPath, outputPath, program, echo);
}

// Writes the input, removes the old answer, runs the program and then checks the answer before
// reading any primer from it. An answer that is complete but holds no primers is no failure: it
// gives an empty set.
primerSet primer_main(const std::string& sequencePath, const std::vector<std::string>& sequenceTags,
                      const std::vector<ExcludedStretch>& excluded, const std::string& constraintsPath,
                      const std::string& inputPath, const std::string& outputPath, const std::string& program,
                      bool echo) {
    {
        std::ifstream constraints(constraintsPath);
        if (!constraints)
            failOnFile("read the Primer3 constraints file", constraintsPath);
        std::ifstream sequenceFile(sequencePath);
        if (!sequenceFile)
            failOnFile("read the Primer3 sequence file", sequencePath);
        // The record is put together in memory first, so the input file is not touched until both
        // sources have been opened and read.
        std::ostringstream input;
        writePrimer3Input(constraints, sequenceFile, sequenceTags, excluded, input);
        writeWorkingFile("write the Primer3 input file", inputPath, input.str());
    }

    // A failed run must not leave an earlier answer to be read as this one.
    std::remove(outputPath.c_str());
    const std::string name = "Primer3 (" + program + ")";
    CommandLine command(program);
    command.inputFile = inputPath;
    command.outputFile = outputPath;
    CommandResult run = runCommand(command, name);

    std::ifstream output(outputPath);
    if (!output)
        failOnFile("read the Primer3 output file", outputPath);
    // Looked at before the exit state, because Primer3's own error text says more than the general
    // failure of the command.
    const std::string error = primer3Error(output);
    if (!error.empty())
        throw RunFailure(name + " answered PRIMER_ERROR=" + shownValue(error, SHOWN_ANSWER_MAX_CHARS) +
                         " (input " + inputPath + ")");
    if (!run.ok())
        throw RunFailure(run.failure);
    // The search above read to the end of the file, which leaves the stream in a failed state.
    // clear() must come before seekg(), which does nothing on a failed stream; the same pair is
    // needed again after the next check.
    output.clear();
    output.seekg(0);
    if (!primer3AnswerComplete(output))
        throw RunFailure(name + " wrote no answer record to " + outputPath);
    output.clear();
    output.seekg(0);
    primerSet set = readPrimer3Output(output);
    if (echo)
        echoPrimers(set, runEcho());
    return set;
}
