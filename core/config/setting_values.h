// Values of the settings as the user meant them: what an editor or a shell left at their ends dropped, and
// yes/no settings that are neither named.
#pragma once

#include <map>
#include <string>
#include <vector>

// Drops the blanks and tabs that end a value, with a warning naming the key; then warns of every yes/no
// setting whose value is neither YES nor NO (it counts as no). One line a warning.
std::vector<std::string> tidySettingValues(std::map<std::string, std::string>& store);
// The warning about a yes/no setting whose value is neither YES nor NO; empty for a fitting value or a key
// that is not a yes/no setting.
std::string yesNoWarning(const std::string& key, const std::string& value);
