// Warnings about settings that nothing reads: misspelt keys, keys split by the shell, unused arguments.
#include "core/config/setting_check.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/config/setting_keys.h"
#include "core/text/text_utils.h"

namespace {

// Levenshtein distance in a single row: before round i, row[j] holds the cost of turning the first
// i - 1 characters of a into the first j of b.
std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, because it is the diagonal value of the next column.
            const std::size_t above = row[j];
            // The cheapest of dropping a character of a, adding one of b, or replacing one, which
            // is free when the two match.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

bool allDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

std::string nearestKey(const std::string& key, const std::vector<std::string>& candidates) {
    // Comes before the distance search, which would miss such keys: "CORE_GARANTEE" is 5 edits
    // from "CORE_GARANTEE SIZE", but its limit is 2.
    for (const std::string& candidate : candidates)
        if (startsWith(candidate, key + " "))
            return candidate;
    std::string nearest;
    // One more than the largest distance accepted: 2 edits for keys of up to 17 characters, then a
    // sixth of the length, so 3 for 20 characters.
    std::size_t best = std::max<std::size_t>(2, key.size() / 6) + 1;
    for (const std::string& candidate : candidates) {
        const std::size_t distance = editDistance(key, candidate);
        // Strictly less, so the first candidate wins a tie.
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

std::string nearestKnownKey(const std::string& key) {
    return nearestKey(key, knownSettingKeys());
}

std::vector<std::string> unknownSettingWarnings(const settingLoader& store) {
    const std::vector<std::string>& known = knownSettingKeys();
    // Looked up with find because the store is const and may lack the key; the set of plug-in keys
    // then stays empty.
    const auto declared = store.find(settingKey::PLUGIN_OWN_KEYS);
    std::set<std::string> pluginKeys;
    if (declared != store.end())
        for (const std::string& key : str_split(declared->second, ","))
            pluginKeys.insert(key);
    std::vector<std::string> warnings;
    for (const auto& entry : store) {
        const std::string& key = entry.first;
        // The binary search needs the known keys sorted, as knownSettingKeys returns them.
        if (std::binary_search(known.begin(), known.end(), key) || pluginKeys.count(key))
            continue;
        std::string line = "unknown setting key \"" + key + "\"";
        const std::string nearest = nearestKnownKey(key);
        if (!nearest.empty())
            line += ": did you mean \"" + nearest + "\"?";
        else if (allDigits(key))
            line += ": an argument that begins with \"-\" names a key, so a value cannot be negative";
        else
            line +=
                " (a plug-in's own keys can be listed in " + std::string(settingKey::PLUGIN_OWN_KEYS) + ")";
        warnings.push_back(line);
    }
    return warnings;
}

// Joins copies of the argument and value warnings kept in cio with the unknown keys, which are
// worked out afresh at each call. The first two are filled by pd_loadSetting, so it has to run
// before this.
std::vector<std::string> settingWarnings() {
    std::vector<std::string> warnings = cio.argumentWarnings;
    warnings.insert(warnings.end(), cio.valueWarnings.begin(), cio.valueWarnings.end());
    for (const std::string& line : unknownSettingWarnings(cio))
        warnings.push_back(line);
    return warnings;
}
