// The scorer's file work: reading its input and settings, and putting its answer in place in one step.
#pragma once

#include <string>
#include <vector>

// The lines of the hits file. Throws std::runtime_error naming the file when it cannot be read.
std::vector<std::string> loadHitLines(const std::string& path);
// The value of key in the settings file. Throws std::runtime_error naming the file and the key when the file
// cannot be read or does not set the key.
std::string requiredSetting(const std::string& settingsPath, const std::string& key);
// Writes contents to a new file beside path and renames it over path, so readers never see half of it.
// Throws std::runtime_error naming path when that fails.
void replaceFile(const std::string& path, const std::string& contents);
