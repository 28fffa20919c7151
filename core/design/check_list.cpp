// The list of pairs to check, read from its text.
#include "core/design/check_list.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "core/text/text_utils.h"

namespace {

// Reads a tab-separated list of primer pairs into good pairs and bad lines, and words how a pair
// is named to the user. The first line that is neither blank nor a comment is the header, which
// maps each column name to its index; later lines are read through that map, so the order of
// columns is free. A header without a needed column, or no header at all, fails the whole list,
// while a row lacking a primer is only recorded as bad and reading goes on.
std::vector<std::string> tabFields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');)
        fields.push_back(cell);
    // A line ending in a tab has an empty last field, which getline does not give.
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

std::string trimmed(const std::string& text) {
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    // For empty or all-blank text the two ends do not leave first before last, and the result is
    // empty.
    return first < last ? std::string(first, last) : std::string();
}

bool skipped(const std::string& line) {
    return line.empty() || line[0] == '#';
}

} // namespace

bool parseCheckList(const std::string& text, CheckList& list, std::string& error) {
    list = CheckList();
    std::istringstream lines(text);
    std::string line;
    long number = 0;
    std::map<std::string, std::size_t> column;
    bool headed = false;
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number is the line's place in the text
        // as the user sees it.
        ++number;
        // Text with Windows line ends leaves a carriage return that getline does not remove.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (skipped(trimmed(line)))
            continue;
        // The line is split untrimmed: trimming it first would remove a leading tab, and with it
        // an empty first field, and shift every column by one.
        const std::vector<std::string> fields = tabFields(line);
        if (!headed) {
            // emplace keeps the first of two columns with the same name.
            for (std::size_t i = 0; i < fields.size(); ++i)
                column.emplace(lowerCase(trimmed(fields[i])), i);
            for (const char* needed : {"left", "right"})
                if (column.count(needed) == 0) {
                    error = "the header (line " + std::to_string(number) + ") names no \"" + needed +
                            "\" column: it must name the columns name, left, right and, for probes, probe, "
                            "separated by tabs";
                    return false;
                }
            headed = true;
            continue;
        }
        // A column the header lacks and a row too short to reach it both read as empty, so an
        // absent probe or name is no error.
        const auto field = [&](const char* name) {
            const auto found = column.find(name);
            return found == column.end() || found->second >= fields.size() ? std::string()
                                                                           : trimmed(fields[found->second]);
        };
        ListedPair pair{number, field("name"), field("left"), field("right"), field("probe")};
        // When both primers are missing, the reason names the left one only.
        if (pair.left.empty() || pair.right.empty())
            list.bad.push_back(
                {number, pair.name, std::string("no ") + (pair.left.empty() ? "left" : "right") + " primer"});
        else
            list.pairs.push_back(pair);
    }
    if (!headed) {
        error = "it holds no header line naming the columns name, left, right and, for probes, probe";
        return false;
    }
    return true;
}

std::string checkedPairLabel(const ListedPair& pair) {
    const std::string line = pair.line > 0 ? "line " + std::to_string(pair.line) : std::string();
    if (pair.name.empty())
        return line.empty() ? "the pair" : line;
    return line.empty() ? pair.name : pair.name + " (" + line + ")";
}
