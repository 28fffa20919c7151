// Writes the whole legacy blastall "-m 5" report of one query from what BLAST+ found.
#include "compat/blastall/m5_report.h"

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <unordered_set>

#include "compat/blastall/m5_alignment.h"
#include "core/text/int_conversion.h"

namespace {

// Formats one query's result as text: a header, then either a no-hits line or a table of subjects
// followed by the alignment blocks. writeM5Report drives it and passes the same pieces, in the
// same order, to writeDescriptions and writeM5Alignments. The result's database name must be
// filled in beforehand, as it is printed as it stands.
constexpr size_t descriptionTitleWidth = 66;

// Works from the right so that an inserted comma does not shift the places still to come: 1234567
// becomes 1234,567 and then 1,234,567.
std::string withThousands(long long number) {
    std::string digits = std::to_string(number);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

// Both branches give exactly 66 characters, which keeps the score column aligned: a title of 70 is
// cut to 63 plus the dots.
std::string descriptionTitle(const std::string& title) {
    if (title.size() > descriptionTitleWidth)
        return title.substr(0, descriptionTitleWidth - 3) + "...";
    return title + std::string(descriptionTitleWidth - title.size(), ' ');
}

// One line a subject, in the order subjects first appear, with the score of that first (best) piece.
void writeDescriptions(std::ostream& out, const std::vector<BlastHsp>& hsps) {
    out << "                                                                 Score    E\n"
        << "Sequences producing significant alignments:                      (Bits)  Value\n\n";
    std::unordered_set<long> listed;
    for (const BlastHsp& hsp : hsps) {
        // Keyed by ordinal, so two subjects with the same title still get a line each.
        if (listed.insert(hsp.subjectOrdinal).second)
            // BLAST+'s bit score is outside input: beyond int's range it clamps.
            out << descriptionTitle(hsp.subjectTitle) << ' ' << std::setw(4)
                << truncToInt(std::round(hsp.bitScore)) << "   " << formatEvalue(hsp.evalue) << '\n';
    }
    out << '\n';
}

} // namespace

std::string formatEvalue(double evalue) {
    // The first matching band wins and a limit belongs to the band above it: 0.0005 prints as
    // 5e-04, while 0.1 prints as 0.10.
    const char* format = evalue < 1.0e-180 ? nullptr
                         : evalue < 0.0009 ? "%.0e"
                         : evalue < 0.1    ? "%.3f"
                         : evalue < 1.0    ? "%.2f"
                         : evalue < 10.0   ? "%.1f"
                                           : "%.0f";
    if (format == nullptr)
        return "0.0";
    char text[32];
    std::snprintf(text, sizeof text, format, evalue);
    return text;
}

void writeM5Report(std::ostream& out, const QueryRecord& query, const BlastSearchResult& result) {
    out << (result.programVersion.empty() ? "BLASTN" : result.programVersion)
        << " (legacy blastall -m 5 report)\n\n\n"
        << "Query= " << query.title << '\n'
        << "         (" << withThousands(static_cast<long long>(query.sequence.size())) << " letters)\n\n"
        << "Database: " << result.database << '\n'
        << "           " << withThousands(result.databaseSequences) << " sequences; "
        << withThousands(result.databaseLetters) << " total letters\n\n";
    if (result.hsps.empty()) {
        out << "***** No hits found *****\n";
        return;
    }
    writeDescriptions(out, result.hsps);
    writeM5Alignments(out, query.sequence, result.hsps);
}
