// The alignments file beside a BLAST report: written by the BLAST layer, read by the run.
#include "core/sequence/alignment_file.h"

#include <sstream>

namespace {

// Stores alignments as text, one tab-separated row each below a fixed first line, and reads them
// back strictly. The first bad row ends the reading with an error that gives its line number.
const char* const HEADER = "# quorlen alignments 2";

} // namespace

void writeAlignments(std::ostream& out, const std::vector<QueryAlignment>& alignments) {
    out << HEADER << '\n';
    for (const QueryAlignment& a : alignments)
        out << a.query << '\t' << a.subject << '\t' << a.queryStart << '\t' << a.queryEnd << '\t'
            << a.subjectStart << '\t' << a.subjectEnd << '\t' << a.querySeq << '\t' << a.subjectSeq << '\n';
}

bool readAlignments(std::istream& in, std::vector<QueryAlignment>& alignments, std::string& error) {
    alignments.clear();
    std::string line;
    // The match is exact, so an empty stream or a changed HEADER text is refused.
    if (!std::getline(in, line) || line != HEADER) {
        error = "line 1 is not \"" + std::string(HEADER) + "\"";
        return false;
    }
    for (long number = 2; std::getline(in, line); ++number) {
        std::istringstream fields(line);
        QueryAlignment a;
        std::string rest;
        // Fields split at any whitespace, so a blank line or an empty sequence fails the row; rest
        // catches a ninth field.
        if (!(fields >> a.query >> a.subject >> a.queryStart >> a.queryEnd >> a.subjectStart >>
              a.subjectEnd >> a.querySeq >> a.subjectSeq) ||
            fields >> rest || a.query < 0 ||
            !alignmentFitsItsCoordinates(a.queryStart, a.queryEnd, a.subjectStart, a.subjectEnd, a.querySeq,
                                         a.subjectSeq)) {
            // Rows read before this one stay in alignments, so callers must check the result.
            error = "line " + std::to_string(number) + " is not an alignment: " + line;
            return false;
        }
        alignments.push_back(std::move(a));
    }
    return true;
}
