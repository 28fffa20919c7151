// A whole file as text.
#include "core/system/file_text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

// Reads a file in one go and explains separately why one cannot be read, since fileText gives the
// same empty text for an empty file as for a failed one.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string unreadableFileReason(const std::string& path) {
    std::error_code failure;
    if (std::filesystem::is_directory(path, failure))
        return "it is a folder";
    // Cleared so that an error left by an earlier call is not reported as this file's.
    errno = 0;
    if (std::ifstream(path))
        return "";
    if (errno == ENOENT)
        return "it does not exist";
    return errno != 0 ? std::strerror(errno) : "it cannot be read";
}
