// The design ladder's steps and the Primer3 settings of each.
#include "core/design/design_steps.h"

#include <climits>

#include "core/text/text_utils.h"

namespace {

const char* const PRODUCT_RANGE_TAG = "PRIMER_PRODUCT_SIZE_RANGE";
const char* const PAIRS_TAG = "PRIMER_NUM_RETURN";

// A number written as digits only, at least 1.
std::optional<int> positiveNumber(const std::string& text) {
    // Signs, spaces and decimal points are turned away here, before the conversion sees them:
    // "-5", " 300" and "3.5" all give nothing, and so does an empty part such as the one before
    // the colon in ":90-600".
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::optional<int> number = wholeNumberOf(text);
    if (!number || *number < 1)
        return std::nullopt;
    return number;
}

// Cuts the entry at the first colon and the first dash from there on. In "300:90-600" the colon is
// at 3 and the dash at 6, which leaves "300", "90" and "600". A further separator stays inside a
// part and fails the digits check, as "600-700" does in "300:90-600-700".
std::optional<DesignStep> stepOf(const std::string& entry) {
    const std::size_t colon = entry.find(':'), dash = entry.find('-', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || dash == std::string::npos)
        return std::nullopt;
    const auto half = positiveNumber(entry.substr(0, colon));
    const auto low = positiveNumber(entry.substr(colon + 1, dash - colon - 1));
    const auto high = positiveNumber(entry.substr(dash + 1));
    // The window spans twice the half-window, which must stay countable.
    if (!half || !low || !high || *low > *high || *half > INT_MAX / 2)
        return std::nullopt;
    return DesignStep{*half, *low, *high};
}

// The tag of a "TAG=value" line.
std::string tagOf(const std::string& line) {
    // Without an '=' find gives npos, so the whole line is its own tag. Nothing is trimmed: a
    // space before the '=' makes it a different tag.
    return line.substr(0, line.find('='));
}

} // namespace

bool parseDesignSteps(const std::string& text, std::vector<DesignStep>& steps, std::string& error) {
    // The entries gather here and reach steps only once the whole list has passed, so a failed
    // call leaves the caller's steps as they were.
    std::vector<DesignStep> read;
    for (const std::string& entry : str_split(text, ",")) {
        const std::optional<DesignStep> step = stepOf(entry);
        if (!step) {
            error = "entry '" + entry + "' is not HALFWINDOW:LOW-HIGH (e.g. 300:90-600)";
            return false;
        }
        // An equal half-window is refused too. The ladder relies on this order: it takes the last
        // step's window as the widest and expects the others to lie inside it.
        if (!read.empty() && step->halfWindow <= read.back().halfWindow) {
            error = "entry '" + entry + "' is not wider than the one before it";
            return false;
        }
        read.push_back(*step);
    }
    if (read.empty()) {
        error = "no step given";
        return false;
    }
    steps = std::move(read);
    return true;
}

// Reads the stream to its end, and the last matching line decides, even when its value is no whole
// number. A caller that wants to read the settings again must clear and rewind the stream first,
// as widerStepSettings does.
std::optional<int> primer3PairsAsked(std::istream& constraints) {
    std::optional<int> pairs;
    std::string line;
    while (std::getline(constraints, line))
        if (tagOf(line) == PAIRS_TAG)
            pairs = wholeNumberOf(line.substr(line.find('=') + 1));
    return pairs;
}

// Scales the pairs by the ratio of the half-windows, rounded up: 5 pairs at 200 become 8 at 300,
// since (1500 + 199) / 200 is 8. firstHalfWindow must be above 0, as it divides.
int pairsForStep(int firstPairs, int firstHalfWindow, int halfWindow) {
    const long long scaled = (1LL * firstPairs * halfWindow + firstHalfWindow - 1) / firstHalfWindow;
    // Capped at INT_MAX before the cast, and never below firstPairs, even for a narrower window.
    return scaled > INT_MAX ? INT_MAX : scaled > firstPairs ? static_cast<int>(scaled) : firstPairs;
}

// Copies from the stream's current position, so it must stand at the start. Each old line of the
// two tags is dropped, repeats included, which leaves one value for each in the output.
void writeStepConstraints(std::istream& constraints, const DesignStep& step, int pairs, std::ostream& out) {
    std::string line;
    while (std::getline(constraints, line))
        if (!line.empty() && tagOf(line) != PRODUCT_RANGE_TAG && tagOf(line) != PAIRS_TAG)
            out << line << "\n";
    out << PRODUCT_RANGE_TAG << "=" << step.shortestProduct << "-" << step.longestProduct << "\n"
        << PAIRS_TAG << "=" << pairs << "\n";
}
