// Values of the settings as the user meant them.
#include "core/config/setting_values.h"

#include <algorithm>

#include "core/config/setting_keys.h"

// Shortens the values in the map first and looks up the yes/no keys in it afterwards, so
// yesNoWarning judges what is left: "YES " becomes "YES" and draws only the warning about its
// blanks.
std::vector<std::string> tidySettingValues(std::map<std::string, std::string>& store) {
    std::vector<std::string> warnings;
    for (auto& [key, value] : store) {
        const std::size_t end = value.find_last_not_of(" \t");
        // A value of nothing but blanks has no last other character, so 0 characters are kept and
        // it becomes empty.
        const std::size_t kept = end == std::string::npos ? 0 : end + 1;
        if (kept == value.size())
            continue;
        value.erase(kept);
        warnings.push_back("the blanks at the end of setting \"" + key + "\" were dropped: its value is \"" +
                           value + "\"");
    }
    for (const std::string& key : yesNoSettingKeys()) {
        const auto found = store.find(key);
        if (found != store.end())
            if (std::string warning = yesNoWarning(key, found->second); !warning.empty())
                warnings.push_back(warning);
    }
    return warnings;
}

std::string yesNoWarning(const std::string& key, const std::string& value) {
    const std::vector<std::string>& keys = yesNoSettingKeys();
    // The comparison is exact: "yes" draws the warning, and so does an empty value.
    if (value == "YES" || value == "NO" || std::find(keys.begin(), keys.end(), key) == keys.end())
        return "";
    return "setting \"" + key + "\" is \"" + value + "\", neither YES nor NO: it counts as NO";
}
