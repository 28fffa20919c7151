// The scorer's file work: reading its input and settings.
#pragma once

#include <string>
#include <vector>

// The lines of the hits file. False with error naming the file when it cannot be read.
[[nodiscard]] bool loadHitLines(const std::string& path, std::vector<std::string>& lines, std::string& error);
// The value of key in the settings file. False with error naming the file and the key when the file cannot
// be read or does not set the key.
[[nodiscard]] bool requiredSetting(const std::string& settingsPath, const std::string& key,
                                   std::string& value, std::string& error);
