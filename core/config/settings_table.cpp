// The table of setting keys as Markdown.
#include "core/config/settings_table.h"

#include "core/config/setting_keys.h"

namespace {

// A cell holds no "|", which would end it.
std::string cell(const std::string& text) {
    std::string escaped;
    for (const char c : text)
        escaped += c == '|' ? std::string("\\|") : std::string(1, c);
    return escaped;
}

// A value as written in the file; "empty" for none.
std::string shippedCell(const std::map<std::string, std::string>& shipped, const std::string& key) {
    const auto found = shipped.find(key);
    if (found == shipped.end())
        return "not shipped";
    return found->second.empty() ? "empty" : "`" + cell(found->second) + "`";
}

} // namespace

std::string settingsTableMarkdown(const std::map<std::string, std::string>& shipped) {
    std::string table = "| key | meaning | shipped | missing |\n|---|---|---|---|\n";
    for (const SettingKeyDoc& row : settingKeyTable())
        table += "| `" + cell(row.key) + "` | " + cell(row.meaning) + " | " + shippedCell(shipped, row.key) +
                 " | " + cell(row.whenMissing) + " |\n";
    return table;
}
