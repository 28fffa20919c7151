// The message file between the two processes: one process appends lines, the other takes them all.
// Neither loses a line that the other writes at the same moment.
#pragma once

#include <string>

// Appends text to the file at path, creating it; false with error naming the file when it cannot.
[[nodiscard]] bool appendToMessageFile(const std::string& path, const std::string& text, std::string& error);
// Moves the file at path aside, reads it whole and removes it, so that later appends start a fresh file;
// an empty file stays at path when no append came meanwhile. A missing file gives "".
std::string takeMessageFile(const std::string& path);
