// Room for primers beside the enclosed stretch, checked before Primer3 is asked.
#include "core/design/primer_room.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "core/config/config_io.h"
#include "core/config/setting_keys.h"
#include "core/text/text_utils.h"
#include "core/tools/run_failure.h"

namespace {

const char* const MAX_SIZE_TAG = "PRIMER_MAX_SIZE";
const char* const MIN_SIZE_TAG = "PRIMER_MIN_SIZE";
const char* const PRODUCT_RANGE_TAG = "PRIMER_PRODUCT_SIZE_RANGE";

using Primer3Settings = configIO<std::string, std::string>;

// A primer size of the Primer3 settings; Primer3's default when they name none (Primer3 itself refuses a
// value that does not read, with its own message).
int primerSize(const Primer3Settings& settings, const char* tag, int fallback) {
    const auto found = settings.find(tag);
    const std::optional<int> size = found == settings.end() ? std::nullopt : wholeNumberOf(found->second);
    return size && *size > 0 ? *size : fallback;
}

// The product size range as written ("90-290", or several ranges separated by blanks) and the longest product
// it allows; nothing when it does not read (Primer3 says why).
struct ProductRange {
    std::string text;
    int longest = 0;
};

std::optional<ProductRange> productRange(const Primer3Settings& settings) {
    const auto found = settings.find(PRODUCT_RANGE_TAG);
    ProductRange range{found == settings.end() ? PRIMER3_DEFAULT_PRODUCT_RANGE : found->second, 0};
    std::istringstream ranges(range.text);
    for (std::string one; ranges >> one;) {
        const std::size_t dash = one.find('-');
        const std::optional<int> end =
            dash == std::string::npos ? std::nullopt : wholeNumberOf(one.substr(dash + 1));
        if (!end)
            return std::nullopt;
        range.longest = std::max(range.longest, *end);
    }
    if (range.longest == 0)
        return std::nullopt;
    return range;
}

} // namespace

int roomBesideMargin(int halfWindow, int margin) {
    return halfWindow - margin - 1;
}

void checkRoomForPrimers(const SnpTarget& target, const std::string& constraints) {
    using namespace settingKey;
    const Primer3Settings settings("", constraints);
    const int largest = primerSize(settings, MAX_SIZE_TAG, PRIMER3_DEFAULT_MAX_SIZE);
    const int smallest = std::min(largest, primerSize(settings, MIN_SIZE_TAG, PRIMER3_DEFAULT_MIN_SIZE));
    // The shortest product enclosing the stretch: the SNP, the margin on each side and a primer on each.
    const int productNeeded = 2 * target.margin + 1 + 2 * smallest;
    const std::optional<ProductRange> range = productRange(settings);
    const bool rangeTooShort = range && range->longest < productNeeded;
    const bool noRoom = roomBesideMargin(target.halfWindow, target.margin) < largest;
    if (!rangeTooShort && !noRoom)
        return;
    const std::string margin = "the half-width " + std::to_string(target.margin) + " (" + GARANTEE_SIZE + ")";
    const std::string problem =
        rangeTooShort
            ? margin + " needs products of at least " + std::to_string(productNeeded) + " bases (the " +
                  std::to_string(2 * target.margin + 1) +
                  " bases every pair encloses and a primer of at least " + std::to_string(smallest) +
                  " bases, " + MIN_SIZE_TAG + ", on each side), but the product " + "size range " +
                  range->text + " (" + PRODUCT_RANGE_TAG + " in " + constraints + ") ends at " +
                  std::to_string(range->longest)
            : margin + " leaves no room for a primer of up to " + std::to_string(largest) + " bases (" +
                  MAX_SIZE_TAG + " in " + constraints + ") in the window half-size " +
                  std::to_string(target.halfWindow) + " (" + PRIMER3_SIZEFED + ")";
    // The advice leaves each primer a stretch of twice the largest primer to be chosen from: with room for
    // one primer only, Primer3 mostly finds none there that meets its rules.
    const int choice = 2 * largest;
    const int windowAdvised = target.margin + choice + 1;
    const int productAdvised = productNeeded + 2 * (choice - smallest);
    int marginAdvised = target.halfWindow - choice - 1;
    if (range)
        marginAdvised = std::min(marginAdvised, (range->longest - 1 - 2 * choice) / 2);
    std::string wider;
    if (range && range->longest < productAdvised)
        wider =
            std::string("let ") + PRODUCT_RANGE_TAG + " reach " + std::to_string(productAdvised) + " bases";
    if (target.halfWindow < windowAdvised)
        wider += (wider.empty() ? "make " : " and make ") + std::string(PRIMER3_SIZEFED) + " at least " +
                 std::to_string(windowAdvised);
    std::string advice = marginAdvised >= 0 ? "make " + std::string(GARANTEE_SIZE) + " at most " +
                                                  std::to_string(marginAdvised)
                                            : std::string();
    if (!wider.empty())
        advice += (advice.empty() ? "" : ", or ") + wider;
    throw RunFailure(problem + ": " + advice + " (so that Primer3 can choose each primer among " +
                     std::to_string(choice) + " bases)");
}
