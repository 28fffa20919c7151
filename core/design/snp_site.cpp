// Where the SNP lies in the window cut around it: in a run of N's, or near an end of the contig.
#include "core/design/snp_site.h"

#include <cctype>

#include "core/config/setting_keys.h"

namespace {

bool isN(char base) {
    // Soft-masked n counts as well. The cast is needed because toupper is undefined for a negative
    // char.
    return std::toupper(static_cast<unsigned char>(base)) == 'N';
}

std::string marginWords(const SnpWindow& site) {
    return std::to_string(site.margin) + " (" + settingKey::GARANTEE_SIZE + ")";
}

std::string bases(int count) {
    return std::to_string(count) + (count == 1 ? " base" : " bases");
}

std::string fromStart(const SnpWindow& site) {
    return bases(site.basesBefore()) + " from the contig's start";
}

// Callers first rule out a basesAfter() of -1, which would print as a count. The number in
// parentheses is the contig's last position: SNP 1301 with 149 bases after it gives 1450.
std::string fromEnd(const SnpWindow& site) {
    return bases(site.basesAfter()) + " from the contig's end (" +
           std::to_string(site.snpPosition + site.basesAfter()) + ")";
}

std::string nRunNote(const SnpWindow& site) {
    // Contig positions count from 1, window indexes from 0: with offset 1000, SNP 1301 is at index
    // 300.
    const int snp = site.snpPosition - site.offset - 1;
    const int size = static_cast<int>(site.window.size());
    // The range test must come before the indexing; it also covers an empty window.
    if (snp < 0 || snp >= size || !isN(site.window[snp]))
        return "";
    int first = snp, last = snp;
    while (first > 0 && isN(site.window[first - 1]))
        --first;
    while (last + 1 < size && isN(site.window[last + 1]))
        ++last;
    const std::string note =
        "SNP " + std::to_string(site.snpPosition) + " lies in a run of N's (unknown bases)";
    const std::string span = "contig positions " + std::to_string(site.offset + first + 1) + " to " +
                             std::to_string(site.offset + last + 1);
    if (first == 0 && last == size - 1)
        return note + " that fills the whole window handed to Primer3, " + span;
    // The run is cut off by the window, not known to end, when it touches an edge past which the
    // contig has more bases.
    const bool mayGoOn = (first == 0 && site.offset > 0) || (last == size - 1 && site.basesAfter() < 0);
    return note + " at " + span + (mayGoOn ? " (it may go on past the window handed to Primer3)" : "");
}

} // namespace

int SnpWindow::basesAfter() const {
    // A full-length window does not show where the contig ends, so there is no count to give.
    if (static_cast<int>(window.size()) >= 2 * halfWindow)
        return -1;
    return offset + static_cast<int>(window.size()) - snpPosition;
}

std::vector<std::string> unreachableTargetNotes(const SnpWindow& site) {
    std::vector<std::string> notes;
    const std::string snp = "no primer pair can fit: SNP " + std::to_string(site.snpPosition) + " is only ";
    const std::string tooFew =
        ", fewer than the " + marginWords(site) + " every pair must enclose on each side";
    if (site.basesBefore() < site.margin)
        notes.push_back(snp + fromStart(site) + tooFew);
    // Without the test for 0, the -1 of a contig that goes on would pass as too few bases.
    if (site.basesAfter() >= 0 && site.basesAfter() < site.margin)
        notes.push_back(snp + fromEnd(site) + tooFew);
    return notes;
}

std::vector<std::string> snpSiteNotes(const SnpWindow& site, bool noLeftPrimer, bool noRightPrimer) {
    std::vector<std::string> notes;
    const std::string nRun = nRunNote(site);
    if (!nRun.empty())
        notes.push_back(nRun);
    const std::string snp = "SNP " + std::to_string(site.snpPosition) + " is ";
    const std::string beyond = ": beyond the " + marginWords(site) + " every pair encloses, ";
    // A side too near to hold the enclosed bases at all is for unreachableTargetNotes to name.
    if (noLeftPrimer && site.basesBefore() < site.halfWindow && site.basesBefore() >= site.margin)
        notes.push_back(snp + fromStart(site) + beyond + std::to_string(site.basesBefore() - site.margin) +
                        " remain for left primers");
    // The -1 of a contig that goes on fails this test for any margin of 0 or more.
    if (noRightPrimer && site.basesAfter() >= site.margin)
        notes.push_back(snp + fromEnd(site) + beyond + std::to_string(site.basesAfter() - site.margin) +
                        " remain for right primers");
    return notes;
}
