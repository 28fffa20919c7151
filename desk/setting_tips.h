// What a setting does, in a line or two, for the settings page to show over the key's row.
#pragma once

#include <string>

// The tip of the key; empty for a key without one.
std::string settingTip(const std::string& key);
