// A whole file as text.
#include "core/config/file_text.h"

#include <fstream>
#include <sstream>

// Reads a file through its stream buffer in one go, and tells separately why a path cannot be
// opened, since a failed read and an empty file both give empty text.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
