// Replacing a file's contents in one step, so a failure midway never leaves it half written.
#pragma once

#include <string>

// Writes text to a new file in path's folder, flushes it to disk and renames it over path. A symbolic
// link is followed (linkedFile), so the link stays and its target is replaced; a replaced file keeps its
// permission bits. On failure path is as it was, no temporary file stays behind, and error names the file and
// the reason.
[[nodiscard]] bool replaceFileContents(const std::string& path, const std::string& text, std::string& error);
// The file that path leads to through its symbolic links, also when the last of them leads to a file that is
// gone (which replaceFileContents then makes); path itself when it is no link.
std::string linkedFile(const std::string& path);
