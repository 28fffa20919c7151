// The tables behind the sort, hit-bar and plot mode selectors: a mode name shown to the user -> the key
// under which the primers' score stores are read.
#pragma once

#include <string>
#include <vector>

#include "core/config/config_io.h"

using modeTable = configIO<std::string, std::string>;

// The entry every mode selector starts on, and the plots' draw mode name.
inline constexpr const char* DEFAULT_MODE_NAME = "(Default)";

// Replaces modes by the mode file's entries and returns their names in byte order; a file that cannot be
// read gives an empty table.
std::vector<std::string> loadModes(modeTable& modes, const std::string& fileName);
// The key of the mode called name; "" when the table has no such mode.
std::string modeCommand(const modeTable& modes, const std::string& name);
