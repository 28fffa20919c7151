// The plot toolbar's X and Y entries checked before the plots take them.
#include "desk/plots/plot_entry.h"

#include <cctype>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "core/text/text_utils.h"

namespace {

// The entries' own separators; a part between them that is empty is not skipped but refused, since it
// is most likely a typing slip.
std::vector<std::string> parts(const std::string& text, char separator) {
    std::vector<std::string> cut;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        cut.push_back(text.substr(start, at - start));
    cut.push_back(text.substr(start));
    return cut;
}

bool digitsOnly(const std::string& text) {
    if (text.empty())
        return false;
    for (unsigned char c : text)
        if (!std::isdigit(c))
            return false;
    return true;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A base: its count from the 5' end ("12", "5'12") or from the 3' end ("3'1"), the first base being 1.
std::string baseProblem(const std::string& text) {
    std::string count = text;
    if (text.size() > 2 && text[1] == '\'' && (text[0] == '3' || text[0] == '5'))
        count = text.substr(2);
    const std::optional<int> number = digitsOnly(count) ? wholeNumberOf(count) : std::nullopt;
    if (!number)
        return quoted(text) + " is not a base (such as 12, 5'12 or 3'1)";
    if (*number < 1)
        return quoted(text) + ": bases count from 1";
    return "";
}

std::string itemProblem(const std::string& item) {
    const std::vector<std::string> ends = parts(item, '-');
    if (ends.size() > 2)
        return quoted(item) + " has more than two ends";
    for (const std::string& end : ends)
        if (std::string problem = baseProblem(end); !problem.empty())
            return problem;
    return "";
}

// A plain number without a sign: a minus sign would read as the separator of the two bounds.
bool plainNumber(const std::string& text) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return digitsOnly(text);
    return digitsOnly(text.substr(0, point)) && digitsOnly(text.substr(point + 1));
}

std::string boundsProblem(const std::string& bounds) {
    const std::vector<std::string> ends = parts(bounds, '-');
    if (ends.size() != 2 || !plainNumber(ends[0]) || !plainNumber(ends[1]))
        return "the axis bounds " + quoted(bounds) + " are not two numbers such as 0-40";
    if (valOf(ends[0]) >= valOf(ends[1]))
        return "the axis bounds " + quoted(bounds) + " do not rise";
    return "";
}

} // namespace

std::string axisEntryProblem(const std::string& entry) {
    const std::vector<std::string> sides = parts(entry, '|');
    if (sides.size() > 2)
        return "more than one \"|\"";
    for (const std::string& item : parts(sides[0], ','))
        if (std::string problem = item.empty() ? "an empty range" : itemProblem(item); !problem.empty())
            return problem;
    return sides.size() == 2 ? boundsProblem(sides[1]) : "";
}

void plotEntryCheck::start(const std::string& x, const std::string& y) {
    takenX = x;
    takenY = y;
    problem.clear();
}

bool plotEntryCheck::accept(const std::string& x, const std::string& y) {
    for (const auto& [axis, entry] : {std::pair{"X", &x}, std::pair{"Y", &y}}) {
        const std::string reason = axisEntryProblem(*entry);
        if (reason.empty())
            continue;
        problem = std::string(axis) + " axis " + quoted(*entry) + " cannot be plotted: " + reason +
                  "; the plots keep their last good entries";
        return false;
    }
    takenX = x;
    takenY = y;
    problem.clear();
    return true;
}
