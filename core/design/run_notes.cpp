// Says why a run found no primer pair, and what Primer3 warned of, on standard error and in the progress log.
#include "core/design/run_notes.h"

#include <fstream>

#include "core/text/progress_hook.h"

namespace {

// Gathers the notes on Primer3's answer or on a SNP out of reach, and sends them line by line
// through the progress hook. Building the text is kept apart from reporting it, so
// primer3AnswerNotes can be used without output.
void report(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        pipelineNotice(line);
}

} // namespace

std::vector<std::string> primer3AnswerNotes(const Primer3Account& account, const SnpWindow& site,
                                            int pairsFound) {
    std::vector<std::string> notes = primer3AccountLines(account, pairsFound);
    if (pairsFound > 0) {
        for (const std::string& note : snpSiteNotes(site, false, false))
            notes.push_back(note);
        return notes;
    }
    // A side counts as empty when Primer3 accepted no primer there; both can be nonempty and still
    // form no pair.
    const bool noLeft = acceptedCount(account.left) == 0, noRight = acceptedCount(account.right) == 0;
    for (const std::string& note : snpSiteNotes(site, noLeft, noRight))
        notes.push_back(note);
    // Indented before the heading goes in front, so that the heading itself stays at the margin.
    for (std::string& note : notes)
        note = "  " + note;
    notes.insert(notes.begin(),
                 "Primer3 proposed no primer pair for SNP " + std::to_string(site.snpPosition) + ":");
    return notes;
}

void reportPrimer3Answer(const std::string& answerPath, const SnpWindow& site, int pairsFound) {
    std::ifstream answer(answerPath);
    report(primer3AnswerNotes(readPrimer3Account(answer), site, pairsFound));
}

bool reportUnreachableTarget(const SnpWindow& site) {
    const std::vector<std::string> notes = unreachableTargetNotes(site);
    report(notes);
    return !notes.empty();
}
