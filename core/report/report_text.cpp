// Plain text as the summary and the order sheet write it.
#include "core/report/report_text.h"

#include <iomanip>
#include <sstream>

#include "core/text/text_utils.h"

namespace {

// Formats prose and figures for plain-text output; the width counts bytes, so a UTF-8 "°" takes
// two.
const std::string::size_type WIDTH = 100;

} // namespace

void writeParagraph(const std::string& text, std::ostream& out) {
    std::string line;
    for (const std::string& word : str_split(text, " ")) {
        // The 1 is the joining space: a line of 95 still takes a word of 4, but not one of 5.
        if (!line.empty() && line.size() + 1 + word.size() > WIDTH) {
            out << line << "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty())
        out << line << "\n";
}

std::string oneDecimal(double value) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << value;
    return text.str();
}

std::string primerFigures(const Primer_data& primer) {
    // A Tm of exactly 0 stands for none given, and GC content is then left out too.
    if (primer.tm == 0.0)
        return "Primer3 gave no Tm or GC content";
    return "Tm " + oneDecimal(primer.tm) + " °C, GC " + oneDecimal(primer.gcPercent) + "%";
}
