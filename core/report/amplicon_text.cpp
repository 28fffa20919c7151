// The amplicon with its primers and SNP marked, in lines.
#include "core/report/amplicon_text.h"

#include <algorithm>
#include <cctype>

// Marks the bases one by one: the SNP's index is tested first, so its brackets replace the base
// even under an oligo, and the oligo spans then decide between capitals and lower case. The pair's
// form turns two primer lengths into spans at the ends and calls the general one. With "ACGTAC",
// lengths 2 and 2, index 3 and "C/T" the result is "ACg[C/T]AC", which wrappedAmplicon cuts into
// lines.
std::string markedAmplicon(const std::string& bases, const std::vector<BaseSpan>& oligos, long snpIndex,
                           const std::string& snpText) {
    const long size = static_cast<long>(bases.size());
    std::string marked;
    for (long i = 0; i < size; ++i) {
        if (i == snpIndex) {
            marked += "[" + snpText + "]";
            continue;
        }
        const unsigned char base = static_cast<unsigned char>(bases[static_cast<std::size_t>(i)]);
        const bool covered = std::any_of(oligos.begin(), oligos.end(), [i](const BaseSpan& oligo) {
            return oligo.first <= i && i <= oligo.second;
        });
        marked += static_cast<char>(covered ? std::toupper(base) : std::tolower(base));
    }
    return marked;
}

std::string markedAmplicon(const std::string& bases, int leftLength, int rightLength, long snpIndex,
                           const std::string& snpText) {
    const long size = static_cast<long>(bases.size());
    return markedAmplicon(bases, {{0, leftLength - 1}, {size - rightLength, size - 1}}, snpIndex, snpText);
}

std::vector<std::string> wrappedAmplicon(const std::string& marked, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t at = 0; at < marked.size();) {
        // A bracketed part moves as one unit; a "[" without its "]" counts as a single character.
        const std::size_t close = marked[at] == '[' ? marked.find(']', at) : std::string::npos;
        const std::size_t length = close == std::string::npos ? 1 : close - at + 1;
        // At width 5, "ACg[C/T]AC" becomes "ACg", "[C/T]" and "AC". Testing for an empty line
        // first avoids a blank line ahead of a unit wider than width.
        if (!line.empty() && line.size() + length > width) {
            lines.push_back(line);
            line.clear();
        }
        line += marked.substr(at, length);
        at += length;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
