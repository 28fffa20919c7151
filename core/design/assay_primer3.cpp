// Primer3's calls of a genotyping assay.
#include "core/design/assay_primer3.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "core/config/file_names.h"
#include "core/design/contig_window.h"
#include "core/system/shell_command.h"
#include "core/text/text_utils.h"
#include "core/tools/run_failure.h"
#include "core/tools/working_file.h"

namespace {

// Pairs asked of each assay call: every one's oligos are searched and scored, so more would cost the run
// more than a design of pairs.
const int ASSAY_PAIRS = 10;
// The longest oligo Primer3 takes at all.
const int PRIMER3_LONGEST_OLIGO = 36;

// The tag of a "TAG=value" line.
std::string tagOf(const std::string& line) {
    // A line without '=' is its own tag, since substr then takes the whole line; a lone "=" has an
    // empty tag.
    return line.substr(0, line.find('='));
}

// A version-1 tag the settings may still use for a tag the assay sets.
bool sameTag(const std::string& userTag, const std::string& assayTag) {
    // Keyed by the tag the assay writes, with the version-1 tag it displaces as the value; the
    // lookup runs in that direction only.
    static const std::map<std::string, std::string> versionOneNames = {
        {"PRIMER_PAIR_MAX_DIFF_TM", "PRIMER_MAX_DIFF_TM"},
        {"PRIMER_PRODUCT_SIZE_RANGE", "PRIMER_DEFAULT_PRODUCT"},
        {"PRIMER_OPT_SIZE", "PRIMER_DEFAULT_SIZE"},
    };
    // The internal oligo's tags follow a pattern, so they need no table: PRIMER_INTERNAL_MIN_TM of
    // the assay also matches the user's PRIMER_INTERNAL_OLIGO_MIN_TM.
    const std::string internal = "PRIMER_INTERNAL_";
    if (userTag == assayTag)
        return true;
    const auto found = versionOneNames.find(assayTag);
    if (found != versionOneNames.end() && found->second == userTag)
        return true;
    return startsWith(assayTag, internal) &&
           userTag == "PRIMER_INTERNAL_OLIGO_" + assayTag.substr(internal.size());
}

// Default stream formatting leaves out trailing zeros: 60.0 + 6 becomes "66", and 59.5 + 6 becomes
// "65.5".
std::string number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Runs Primer3 on input and returns its answer, which must be whole and name no error.
std::string primer3Answer(const Primer3Call& primer3, const std::string& what, const std::string& input,
                          const std::string& inputPath, const std::string& outputPath) {
    writeWorkingFile("write the Primer3 input of " + what, inputPath, input);
    // A failed run must not leave an earlier answer to be read as this one.
    std::remove(outputPath.c_str());
    const std::string name = what + " by Primer3 (" + primer3.program + ")";
    CommandLine command(primer3.program);
    command.inputFile = inputPath;
    command.outputFile = outputPath;
    const CommandResult run = runCommand(command, name);
    std::ifstream output(outputPath);
    if (!output)
        failOnFile("read the Primer3 answer of " + what, outputPath);
    std::ostringstream answer;
    answer << output.rdbuf();
    // The answer is searched for PRIMER_ERROR before the run's own status is looked at, so that
    // Primer3's reason is reported rather than the general failure of the command.
    std::istringstream lines(answer.str());
    const std::string error = primer3Error(lines);
    if (!error.empty())
        throw RunFailure(name + " answered PRIMER_ERROR=" + error + " (input " + inputPath + ")");
    if (!run.ok())
        throw RunFailure(run.failure);
    return answer.str();
}

// The value of a record's "TAG=value" line; nothing when it has none.
std::optional<double> figureOf(const std::vector<std::string>& record, const std::string& tag) {
    // The first line with the tag decides. atof reads text that is no number as 0, so only a
    // missing tag gives nothing.
    for (const std::string& line : record)
        if (tagOf(line) == tag)
            return std::atof(line.substr(tag.size() + 1).c_str());
    return std::nullopt;
}

} // namespace

// Blank lines of the user's settings are dropped, and each tag the assay sets is taken out
// wherever it stands. With the assay line PRIMER_PRODUCT_SIZE_RANGE=60-150, a user's
// PRIMER_DEFAULT_PRODUCT=100-300 disappears, so Primer3 never sees two values for one setting.
// Everything else passes through unchanged, which leaves the user's limits in force wherever the
// assay is silent.
void writeAssayConstraints(std::istream& constraints, const std::vector<std::string>& assayLines,
                           std::ostream& out) {
    std::string line;
    while (std::getline(constraints, line)) {
        const bool set = std::any_of(assayLines.begin(), assayLines.end(), [&](const std::string& own) {
            return sameTag(tagOf(line), tagOf(own));
        });
        if (!line.empty() && !set)
            out << line << "\n";
    }
    for (const std::string& own : assayLines)
        out << own << "\n";
}

std::optional<double> primer3OptimalTm(std::istream& constraints) {
    std::optional<double> tm;
    std::string line;
    // The loop runs on after a match, so the last PRIMER_OPT_TM line wins when the settings repeat
    // it.
    while (std::getline(constraints, line))
        if (tagOf(line) == "PRIMER_OPT_TM")
            tm = std::atof(line.substr(line.find('=') + 1).c_str());
    return tm;
}

AssaySettings kaspSettings(bool eased) {
    AssaySettings settings;
    // The product ranges stand in order of preference: 50-100 comes first, and 50-120 widens it.
    // These lines replace the user's values for the same tags when writeAssayConstraints merges
    // them.
    settings.lines = {
        "PRIMER_PRODUCT_SIZE_RANGE=50-100 50-120", "PRIMER_NUM_RETURN=" + std::to_string(ASSAY_PAIRS),
        std::string("PRIMER_MIN_TM=") + (eased ? "57.0" : "60.0"), "PRIMER_OPT_TM=62.0", "PRIMER_MAX_TM=65.0",
        std::string("PRIMER_PAIR_MAX_DIFF_TM=") + (eased ? "5.0" : "3.0"),
        // An allele primer cannot move along the sequence: only its length can bring its Tm
        // into range.
        "PRIMER_MIN_SIZE=15", "PRIMER_MAX_SIZE=" + std::to_string(eased ? PRIMER3_LONGEST_OLIGO : 30)};
    // The strict settings do not mention these three limits, so the user's own values hold there;
    // only the eased call overrides them.
    if (eased) {
        // Nor can it step past a stretch that folds back on itself or repeats one base.
        for (const char* line : {"PRIMER_MAX_SELF_ANY=12", "PRIMER_MAX_SELF_END=8", "PRIMER_MAX_POLY_X=8"})
            settings.lines.push_back(line);
        settings.eased = "primers' Tm 57-65 °C and within 5 °C of each other, up to " +
                         std::to_string(PRIMER3_LONGEST_OLIGO) +
                         " bases long, with more self-complementarity and longer runs of one base allowed, "
                         "since no primer of 60-65 °C and 15-30 bases has its 3' end on the SNP by Primer3's "
                         "rules";
    }
    return settings;
}

// The probe's range is built from primerTm: at 60 the strict settings ask for 66 to 70 °C with 68
// as the optimum, and the eased ones lower only the minimum, to 63. The primers' own Tm limits are
// not set here and remain the user's.
AssaySettings taqmanSettings(double primerTm, bool eased) {
    AssaySettings settings;
    const int above = eased ? 3 : 6;
    settings.lines = {
        "PRIMER_PRODUCT_SIZE_RANGE=60-150", "PRIMER_NUM_RETURN=" + std::to_string(ASSAY_PAIRS),
        "PRIMER_PICK_INTERNAL_OLIGO=1", "PRIMER_INTERNAL_MIN_SIZE=13", "PRIMER_INTERNAL_OPT_SIZE=20",
        "PRIMER_INTERNAL_MAX_SIZE=" + std::to_string(eased ? PRIMER3_LONGEST_OLIGO : 30),
        "PRIMER_INTERNAL_MIN_TM=" + number(primerTm + above),
        "PRIMER_INTERNAL_OPT_TM=" + number(primerTm + 8), "PRIMER_INTERNAL_MAX_TM=" + number(primerTm + 10),
        // A G next to the reporter dye quenches it.
        "PRIMER_INTERNAL_MUST_MATCH_FIVE_PRIME=hnnnn",
        // The junction lies after the SNP: 4 bases on its 5' side are the SNP and 3 before it.
        "PRIMER_INTERNAL_MIN_5_PRIME_OVERLAP_OF_JUNCTION=4",
        "PRIMER_INTERNAL_MIN_3_PRIME_OVERLAP_OF_JUNCTION=3"};
    if (eased)
        settings.eased = "probes' Tm 3-10 °C above the primers' and up to " +
                         std::to_string(PRIMER3_LONGEST_OLIGO) +
                         " bases long, since no probe of 6-10 °C above and 13-30 bases covers the SNP";
    return settings;
}

// One position serves both sides, because either tag names the primer's 3' end: a left primer
// reaches the SNP from before it, a right primer from after it.
std::vector<std::string> kaspSequenceTags(int snpInWindow, bool alleleOnLeft) {
    return {std::string(alleleOnLeft ? "SEQUENCE_FORCE_LEFT_END=" : "SEQUENCE_FORCE_RIGHT_END=") +
            std::to_string(snpInWindow)};
}

// The target is the single SNP base, and the junction is named by the base before it. With the SNP
// at 101 the junction lies between 101 and 102, so the overlaps of 4 and 3 set by taqmanSettings
// make the probe cover at least 98 to 104.
std::vector<std::string> taqmanSequenceTags(int snpInWindow) {
    return {"TARGET=" + std::to_string(snpInWindow) + ",1",
            "SEQUENCE_INTERNAL_OVERLAP_JUNCTION_LIST=" + std::to_string(snpInWindow)};
}

// Each call writes the same file names in the Primer3 folder and so replaces the files of the call
// before. Calls that share a folder must therefore run one after another; the candidates returned
// are held in memory and outlast the files.
std::vector<AssayCandidate> assayCandidates(const Primer3Call& primer3, const DesignWindow& window,
                                            char allele, const std::vector<std::string>& assayLines,
                                            const std::vector<std::string>& sequenceTags,
                                            const std::vector<ExcludedStretch>& excluded) {
    const std::string folder = primer3.folder + "/";
    // The allele goes into a copy, so the window stays as it is for a call with the other allele.
    // The position counts from 1, hence the - 1; one outside the window changes nothing.
    std::string fed = window.fed;
    if (window.snpInWindow >= 1 && window.snpInWindow <= static_cast<int>(fed.size()))
        fed[window.snpInWindow - 1] = allele;
    writeSequenceFile(folder + fileName::ASSAY_PRIMER3_SEQUENCE, fed);
    {
        std::ifstream constraints(primer3.constraints);
        if (!constraints)
            failOnFile("read the Primer3 constraints file", primer3.constraints);
        std::ostringstream out;
        writeAssayConstraints(constraints, assayLines, out);
        writeWorkingFile("write the Primer3 settings of the genotyping assay",
                         folder + fileName::ASSAY_PRIMER3_CONSTRAINTS, out.str());
    }
    std::vector<ExcludedStretch> keptOut;
    // A stretch covers start up to, but not including, start + length: one at 100 of length 5 is
    // dropped for an SNP at 104 and kept for one at 105. It is dropped whole, so primers may then
    // lie on its other bases too.
    for (const ExcludedStretch& stretch : excluded)
        if (window.snpInWindow < stretch.start || window.snpInWindow >= stretch.start + stretch.length)
            keptOut.push_back(stretch);
    const std::string outputPath = folder + fileName::ASSAY_PRIMER3_OUTPUT;
    primerSet pairs =
        primer_main(folder + fileName::ASSAY_PRIMER3_SEQUENCE, sequenceTags, keptOut,
                    folder + fileName::ASSAY_PRIMER3_CONSTRAINTS, folder + fileName::ASSAY_PRIMER3_INPUT,
                    outputPath, primer3.program, primer3.echo);
    // The pairs come back from primer_main, but the probes and penalties are read from the answer
    // it left on disk, so this must follow that call.
    std::ifstream output(outputPath);
    const std::vector<Primer_data> probes = readPrimer3Internal(output);
    // Reading to the end can leave the stream in a failed state, in which seekg does nothing;
    // without clear() first, the second reader would find no penalties.
    output.clear();
    output.seekg(0);
    const std::vector<double> penalties = readPrimer3PairFigures(output, "PENALTY");
    std::vector<AssayCandidate> candidates;
    // Pair, probe and penalty belong together by their index alone. A pair needs both primers; a
    // missing probe stays empty and a missing penalty counts as 0.
    for (std::size_t i = 0; i < pairs.left.size() && i < pairs.right.size(); ++i) {
        AssayCandidate candidate{pairs.left[i], pairs.right[i], std::nullopt,
                                 i < penalties.size() ? penalties[i] : 0.0};
        if (i < probes.size())
            candidate.probe = probes[i];
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

// Returns one entry per oligo in the order given, or throws; an empty list returns before Primer3
// is started. The settings are written once, ahead of the first oligo's tags, and the records
// after it rely on Primer3 carrying its PRIMER_ settings over.
std::vector<OligoFigures> checkOligos(const Primer3Call& primer3, const std::vector<OligoToCheck>& oligos) {
    if (oligos.empty())
        return {};
    std::ostringstream input;
    {
        std::ifstream constraints(primer3.constraints);
        if (!constraints)
            failOnFile("read the Primer3 constraints file", primer3.constraints);
        // Only the figures are asked: every size Primer3 can take, whatever the settings' limits.
        writeAssayConstraints(constraints,
                              {"PRIMER_TASK=check_primers", "PRIMER_PICK_ANYWAY=1", "PRIMER_MIN_SIZE=1",
                               "PRIMER_MAX_SIZE=" + std::to_string(PRIMER3_LONGEST_OLIGO),
                               "PRIMER_INTERNAL_MIN_SIZE=1",
                               "PRIMER_INTERNAL_MAX_SIZE=" + std::to_string(PRIMER3_LONGEST_OLIGO)},
                              input);
    }
    for (std::size_t i = 0; i < oligos.size(); ++i) {
        // Written in every record because the value of the record before would otherwise carry
        // over: a primer after a probe has to switch the internal oligo off again.
        const OligoKind kind = oligos[i].kind;
        input << "PRIMER_PICK_INTERNAL_OLIGO=" << (kind == OligoKind::probe ? 1 : 0) << "\n"
              << "SEQUENCE_ID=oligo" << i
              << "\n"
              // A right primer is asked as a left one: Primer3 leaves a right primer's figures out of every
              // record after the first.
              << (kind == OligoKind::primer ? "SEQUENCE_PRIMER=" : "SEQUENCE_INTERNAL_OLIGO=")
              << oligos[i].sequence << "\n=\n";
    }
    const std::string what = "the Tm check of " + std::to_string(oligos.size()) + " allele oligos";
    const std::string folder = primer3.folder + "/";
    std::istringstream answer(primer3Answer(primer3, what, input.str(), folder + fileName::ASSAY_CHECK_INPUT,
                                            folder + fileName::ASSAY_CHECK_OUTPUT));
    // Each "=" closes a record and opens the next, so the answer to two oligos ends up as three
    // records, the last one empty and never read.
    std::vector<std::vector<std::string>> records(1);
    std::string line;
    while (std::getline(answer, line)) {
        if (line == "=")
            records.emplace_back();
        else
            records.back().push_back(line);
    }
    std::vector<OligoFigures> figures;
    const std::vector<std::string> none;
    // Answers are matched to oligos by position, not by SEQUENCE_ID. If the answer has too few
    // records, the empty one stands in, and the oligo is reported below instead of being read past
    // the end.
    for (std::size_t i = 0; i < oligos.size(); ++i) {
        const std::vector<std::string>& record = i < records.size() ? records[i] : none;
        // Right primers are looked up under LEFT as well, since that is how they were asked.
        const std::string side = oligos[i].kind == OligoKind::primer ? "LEFT" : "INTERNAL";
        const std::optional<double> tm = figureOf(record, "PRIMER_" + side + "_0_TM");
        const std::optional<double> gc = figureOf(record, "PRIMER_" + side + "_0_GC_PERCENT");
        // One missing figure fails the whole check, so a caller never gets a list that is shorter
        // than its oligos or shifted against them.
        if (!tm || !gc)
            throw RunFailure(what + " by Primer3 (" + primer3.program + ") gave no Tm for " +
                             oligos[i].sequence + " in " + folder + fileName::ASSAY_CHECK_OUTPUT);
        figures.push_back({*tm, *gc});
    }
    return figures;
}
