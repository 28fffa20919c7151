// A run's working files, written afresh: a link or file planted at the name is removed, never written
// through.
#pragma once

#include <string>

// Writes text to path as a new file (writeFreshFile); when it cannot, the run stops with "cannot <action>
// '<path>': <reason>".
void writeWorkingFile(const std::string& action, const std::string& path, const std::string& text);
