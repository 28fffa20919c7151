// Warnings about settings that nothing reads: misspelt keys, keys split by the shell, unused arguments.
#pragma once

#include <string>
#include <vector>

#include "core/config/setting_loader.h"

// One line for each key of store that the programs do not know and the plug-in does not declare,
// naming the nearest known key when one is close.
std::vector<std::string> unknownSettingWarnings(const settingLoader& store);

// The candidate closest to key by edit distance, or one that begins with key and a blank (a key the shell
// split at its blank); empty when none is close.
std::string nearestKey(const std::string& key, const std::vector<std::string>& candidates);
// nearestKey among the keys the programs know.
std::string nearestKnownKey(const std::string& key);

// The warnings of cio after pd_loadSetting: command-line arguments that were not used, then unknown keys.
std::vector<std::string> settingWarnings();
