// The words over and beside the primer plots: titles and axis titles.
#include "desk/plots/plot_titles.h"

#include <algorithm>
#include <cstddef>

namespace {

// A range's end as typed: from the 3' end or from the 5' end, counted from 1.
struct base {
    bool from3Prime = false;
    long long count = 0;
};

std::string endName(bool from3Prime) {
    return from3Prime ? "3'" : "5'";
}

// Works from the ends as given, with no clamping to a primer's length. A span with from 4 and to
// 0, both flagged as 3', comes out as "3' bases 1-5": the smaller count goes first whichever end
// was typed first.
std::string oneRange(const range& span) {
    // Locations count from 0 and the words from 1; adding 1LL widens the sum, so the largest int
    // does not overflow.
    base a{span.from3Prime == 1, span.from + 1LL};
    base b{span.to3Prime == 1, span.to + 1LL};
    if (a.from3Prime == b.from3Prime) {
        const long long low = std::min(a.count, b.count), high = std::max(a.count, b.count);
        if (low == high)
            return endName(a.from3Prime) + " base " + std::to_string(low);
        return endName(a.from3Prime) + " bases " + std::to_string(low) + "-" + std::to_string(high);
    }
    // The 5' end first, as a primer is written.
    if (a.from3Prime)
        std::swap(a, b);
    // Here a counts from the 5' end and b from the 3' end, so 1 and 1 span a primer of whatever
    // length.
    if (a.count == 1 && b.count == 1)
        return "all bases";
    return "5' base " + std::to_string(a.count) + " to 3' base " + std::to_string(b.count);
}

} // namespace

std::string basesText(const std::vector<range>& ranges) {
    if (ranges.empty())
        return "no bases";
    std::string text;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        if (i > 0)
            text += i + 1 == ranges.size() ? " and " : ", ";
        text += oneRange(ranges[i]);
    }
    return text;
}

std::string plotValueName(const modeTable& modes, const std::string& key) {
    if (key.empty())
        return "";
    // The default entry is passed over even when its key matches, so a key it shares with a named
    // mode yields that mode's name.
    for (const auto& [name, modeKey] : modes)
        if (modeKey == key && name != DEFAULT_MODE_NAME)
            return name;
    return key;
}

std::string axisTitle(const std::string& axis, const std::string& valueName,
                      const std::vector<range>& ranges) {
    if (valueName.empty())
        return axis + ": nothing summed (no such Plot values mode)";
    return axis + ": sum of " + valueName + ", " + basesText(ranges);
}
