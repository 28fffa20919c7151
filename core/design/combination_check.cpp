// Has Primer3 check every combination of a left primer with a right primer against its own pair rules.
#include "core/design/combination_check.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/config/file_names.h"
#include "core/sequence/nucleo_string.h"
#include "core/system/shell_command.h"
#include "core/text/progress_hook.h"
#include "core/tools/pair_check_answer.h"
#include "core/tools/primer3_adaptor.h"
#include "core/tools/run_failure.h"
#include "core/tools/working_file.h"

namespace {

// The sequences of the primers at each place of the set, to name them to Primer3.
std::vector<PrimerSequences> sequencesOf(const primerSet& set, const std::vector<PairPlace>& places) {
    // Primers are keyed by position and length, and emplace keeps the first of those that share a
    // key. The places must come from this same set: operator[] would quietly give an empty
    // sequence for an unknown one.
    std::map<std::pair<int, int>, std::string> left, right;
    for (const Primer_data& primer : set.left)
        left.emplace(std::make_pair(primer.pos, primer.len), primer.seq.toString());
    for (const Primer_data& primer : set.right)
        right.emplace(std::make_pair(primer.pos, primer.len), primer.seq.toString());
    std::vector<PrimerSequences> sequences;
    for (const PairPlace& place : places)
        sequences.emplace_back(left[{place.leftPos, place.leftLen}], right[{place.rightPos, place.rightLen}]);
    return sequences;
}

std::string firstLineOf(const std::string& path, const std::string& what) {
    std::ifstream file(path);
    if (!file)
        failOnFile("read " + what, path);
    std::string line;
    std::getline(file, line);
    return line;
}

// How many times text lies in window, overlaps counted.
std::size_t occurrences(const std::string& window, const std::string& text) {
    std::size_t count = 0;
    // The search resumes one base after each hit, so AAA is counted twice in AAAA.
    for (std::size_t at = window.find(text); at != std::string::npos; at = window.find(text, at + 1))
        ++count;
    return count;
}

} // namespace

std::string uncheckableCombination(const std::string& window, const PrimerSequences& pair,
                                   const PairPlace& place) {
    // rightPos is the right primer's highest position, so its lowest is rightPos - rightLen + 1. A
    // right primer at 50 of length 20 begins at 31 and cannot be checked with a left one beginning
    // at 35.
    if (place.rightPos - place.rightLen + 1 < place.leftPos)
        return "not checkable: the right primer lies before the left one";
    // The right primer reads 5' to 3' on the other strand, so its reverse complement is what the
    // window's text contains.
    const std::string rightAsInWindow = NucleoString(pair.second).reverse_DNA().getComplement().toString();
    if (occurrences(window, pair.first) > 1 || occurrences(window, rightAsInWindow) > 1)
        return "not checkable: a primer lies more than once in the window";
    return "";
}

std::vector<PairPlace> combinationsToCheck(const primerSet& set) {
    const std::size_t pairs = std::min(set.left.size(), set.right.size());
    std::set<PairPlace> own;
    // Pairs are matched by index. Their places are gathered first, so that a combination of other
    // indexes falling on the same place is also recognised as Primer3's own.
    for (std::size_t i = 0; i < pairs; ++i)
        own.insert(placeOf(set.left[i], set.right[i]));
    std::set<PairPlace> seen;
    std::vector<PairPlace> places;
    for (std::size_t l = 0; l < pairs; ++l)
        for (std::size_t r = 0; r < pairs; ++r) {
            const PairPlace place = placeOf(set.left[l], set.right[r]);
            // The same primer can occur in several pairs, and insert lets each place through once.
            // Three pairs of six different primers give 9 combinations, of which 3 are own pairs
            // and 6 are returned.
            if (own.count(place) == 0 && seen.insert(place).second)
                places.push_back(place);
        }
    return places;
}

void writeCombinationCheckInput(std::istream& constraints, const std::string& sequenceLine,
                                const std::string& targetLine, const std::vector<PrimerSequences>& pairs,
                                std::ostream& input) {
    std::string line;
    // Blank lines are dropped, and no "=" is added after the constraints, so they open the first
    // record.
    while (std::getline(constraints, line))
        if (!line.empty())
            input << line << "\n";
    input << "PRIMER_EXPLAIN_FLAG=1\n";
    // A line with only "=" ends a record. Records follow the order of pairs, which is how the
    // answers are later matched to their combinations.
    for (const PrimerSequences& pair : pairs)
        input << sequenceLine << "\n"
              << targetLine << "\n"
              << "PRIMER_TASK=check_primers\n"
              << "PRIMER_LEFT_INPUT=" << pair.first << "\n"
              << "PRIMER_RIGHT_INPUT=" << pair.second << "\n"
              << "=\n";
}

void checkCombinations(const Primer3Call& primer3, int margin, const std::string& sequencePath,
                       int snpInWindow, primerSet& set) {
    if (!primer3.checkCombinations)
        return;
    // Set before the early return below, so a set with nothing left to ask Primer3 still counts as
    // checked.
    set.combinationsChecked = true;
    const std::string sequenceLine = firstLineOf(sequencePath, "the Primer3 sequence file");
    // The window is what follows the first "="; without one, find gives npos, which plus 1 wraps
    // to 0 and keeps the whole line.
    const std::string window = sequenceLine.substr(sequenceLine.find('=') + 1);
    // places and sequences grow together, so index i means the same combination in both and in
    // Primer3's answers.
    std::vector<PairPlace> places;
    std::vector<PrimerSequences> sequences;
    const std::vector<PairPlace> combinations = combinationsToCheck(set);
    const std::vector<PrimerSequences> combined = sequencesOf(set, combinations);
    for (std::size_t i = 0; i < combinations.size(); ++i) {
        const std::string reason = uncheckableCombination(window, combined[i], combinations[i]);
        if (!reason.empty()) {
            // The reason is kept in the same map as the broken rules, so judgeStep passes over an
            // uncheckable combination just as it does a failing one.
            set.brokenPairRules[combinations[i]] = reason;
            continue;
        }
        places.push_back(combinations[i]);
        sequences.push_back(combined[i]);
    }
    // The reasons for the uncheckable combinations are already in the set; Primer3 is not started
    // for an empty input.
    if (places.empty())
        return;
    pipelineProgressMessage("checking " + std::to_string(places.size()) + " combinations with primer3....");
    const std::string inputPath = primer3.folder + "/" + fileName::PRIMER3_CHECK_INPUT,
                      outputPath = primer3.folder + "/" + fileName::PRIMER3_CHECK_OUTPUT;
    {
        std::ifstream constraints(primer3.constraints);
        if (!constraints)
            failOnFile("read the Primer3 constraints file", primer3.constraints);
        std::ostringstream input;
        writeCombinationCheckInput(constraints, sequenceLine, primer3Target(snpInWindow, margin), sequences,
                                   input);
        writeWorkingFile("write the combination check's Primer3 input", inputPath, input.str());
    }

    // A failed check must not leave an earlier answer to be read as this one.
    std::remove(outputPath.c_str());
    const std::string name = "the check of " + std::to_string(places.size()) +
                             " primer combinations by Primer3 (" + primer3.program + ")";
    CommandLine command(primer3.program);
    command.inputFile = inputPath;
    command.outputFile = outputPath;
    const CommandResult run = runCommand(command, name);
    // Opened before the run's result is looked at, because a failed Primer3 may have written its
    // own error there, which tells more than the command's failure and is preferred when present.
    std::ifstream output(outputPath);
    if (!run.ok()) {
        const std::string said = output ? primer3Error(output) : "";
        throw RunFailure(said.empty() ? run.failure : name + " answered PRIMER_ERROR=" + said);
    }
    if (!output)
        failOnFile("read the combination check's Primer3 answer", outputPath);
    std::vector<CheckedPair> checked;
    std::string error;
    // The number of places is passed along so that the answers can be matched one to one; the loop
    // below indexes checked by place.
    if (!readPairCheckAnswer(output, places.size(), checked, error))
        throw RunFailure(name + " answered what cannot be read in '" + outputPath + "': " + error);
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!checked[i].brokenRule.empty())
            set.brokenPairRules[places[i]] = checked[i].brokenRule;
        // A product Tm is kept whenever the answer has one, also for a combination that breaks a
        // rule.
        if (checked[i].productTm)
            set.productTms[places[i]] = *checked[i].productTm;
    }
}
