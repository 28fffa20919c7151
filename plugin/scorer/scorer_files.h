// The scorer's file work: reading its input and settings, and putting its answer in place in one step.
#pragma once

#include <string>
#include <vector>

// The lines of the hits file. False with error naming the file when it cannot be read.
[[nodiscard]] bool loadHitLines(const std::string& path, std::vector<std::string>& lines, std::string& error);
// The value of key in the settings file. False with error naming the file and the key when the file cannot
// be read or does not set the key.
[[nodiscard]] bool requiredSetting(const std::string& settingsPath, const std::string& key,
                                   std::string& value, std::string& error);
// Writes contents to a new file beside path and renames it over path, so readers never see half of it.
// False with error naming path when that fails.
[[nodiscard]] bool replaceFile(const std::string& path, const std::string& contents, std::string& error);
