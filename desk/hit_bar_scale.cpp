// Hit counts as shades of red, on the count itself or on a log scale up to the largest count listed.
#include "desk/hit_bar_scale.h"

#include <algorithm>
#include <cmath>

#include "core/config/setting_keys.h"
#include "core/text/int_conversion.h"

namespace {

const int FULL_RED = 255;

// 5000 as "5,000": counts on chromosomes run into the thousands.
std::string countText(double count) {
    std::string digits = std::to_string(static_cast<long long>(count));
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

std::string hitsText(double count) {
    return countText(count) + (count == 1 ? " hit" : " hits");
}

} // namespace

std::optional<HitBarScale> hitBarScaleOf(const std::string& text) {
    if (text == "LOG")
        return HitBarScale::log;
    if (text == "NONE" || text.empty())
        return HitBarScale::none;
    return std::nullopt;
}

HitBarScale hitBarScaleSetting(const std::string& value, std::ostream& warnings) {
    if (std::optional<HitBarScale> scale = hitBarScaleOf(value))
        return *scale;
    warnings << "warning: the setting " << settingKey::HITBAR_SCALE << " is \"" << value
             << "\", neither LOG nor NONE: the hit bars colour each count as NONE does\n";
    return HitBarScale::none;
}

HitBarColours hitBarColoursFor(HitBarScale scale, const std::vector<const std::vector<double>*>& bars) {
    HitBarColours colours{scale, 0, 0, false};
    bool anyCount = false;
    for (const std::vector<double>* bar : bars)
        for (double value : *bar) {
            colours.anyValue = true;
            if (!std::isfinite(value))
                continue;
            colours.fewest = anyCount ? std::min(colours.fewest, value) : value;
            colours.largest = anyCount ? std::max(colours.largest, value) : value;
            anyCount = true;
        }
    // A base found nowhere reads 0: the scale still starts at one hit.
    colours.fewest = std::max(colours.fewest, 1.0);
    return colours;
}

int hitBarColour(double value, const HitBarColours& colours) {
    if (colours.scale == HitBarScale::none)
        return std::min(truncToInt(value), FULL_RED);
    // The fewest hits, fewer (a base found nowhere) and anything unreadable are black; so is every bar when
    // no base hits more than the fewest, as then nothing is repeated.
    if (!(value > colours.fewest) || !(colours.largest > colours.fewest))
        return 0;
    if (value >= colours.largest)
        return FULL_RED;
    return static_cast<int>(std::lround(FULL_RED * std::log(value / colours.fewest) /
                                        std::log(colours.largest / colours.fewest)));
}

std::string hitBarLegend(const HitBarColours& colours) {
    if (!colours.anyValue)
        return "";
    if (colours.scale == HitBarScale::none)
        return "bar colour: the hit count as a shade of red, black = 0 hits ... full red = 255 hits or more";
    const std::string black = "bar colour: black = " + hitsText(colours.fewest);
    if (!(colours.largest > colours.fewest))
        return black + " at every base (none listed hits more: no repeated primer)";
    return black +
           " (the fewest listed, as at a unique primer's own site) ... red = " + hitsText(colours.largest) +
           " (the most listed), on a log scale";
}
