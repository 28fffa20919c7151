// Spans of a primer's bases typed as text, and their indices into the per-base values.
#include "desk/plots/plot_range.h"

#include <utility>

#include "core/text/int_conversion.h"
#include "core/text/text_utils.h"

namespace {

// A typed count is 1-based; the count stored is 0-based.
int zeroBased(const std::string& count) {
    return clampToInt(static_cast<long long>(intOf(count)) - 1);
}

} // namespace

range parseLoc(std::string text) {
    std::vector<std::string> tokens = str_split(std::move(text), "'");
    range location;
    if (tokens.size() >= 2) {
        location.from3Prime = tokens[0] == "3" ? 1 : 0;
        location.from = zeroBased(tokens[1]);
    } else {
        // A text of apostrophes only reads like an empty number: the count before the first base.
        location.from = zeroBased(tokens.empty() ? std::string() : tokens[0]);
    }
    return location;
}

std::vector<range> parseRange(std::string text) {
    std::vector<range> spans;
    for (const std::string& item : str_split(std::move(text), ",")) {
        std::vector<std::string> ends = str_split(item, "-");
        // An item of hyphens only names no location at all.
        if (ends.empty())
            continue;
        range start = parseLoc(ends[0]);
        range end = parseLoc(ends.size() >= 2 ? ends[1] : ends[0]);
        spans.push_back({start.from3Prime, start.from, end.from3Prime, end.from});
    }
    return spans;
}

int getrealposition(int length, int from3Prime, int count) {
    if (from3Prime == 1)
        return count;
    return clampToInt(static_cast<long long>(length) - count - 1);
}

int bound(int& value, int low, int high) {
    if (value > high)
        value = high;
    else if (value < low)
        value = low;
    return value;
}

range getrealrange(int length, range span) {
    range indices;
    indices.from = getrealposition(length, span.from3Prime, span.from);
    indices.to = getrealposition(length, span.to3Prime, span.to);
    bound(indices.from, 0, length - 1);
    bound(indices.to, 0, length - 1);
    if (indices.to < indices.from)
        std::swap(indices.from, indices.to);
    return indices;
}
