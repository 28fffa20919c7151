// A fresh empty file for an outside program's input or output, removed when its owner goes.
#include "core/system/temp_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

// The path is empty before create succeeds and after renameTo, and then there is nothing to
// remove.
TempFile::~TempFile() {
    if (!path_.empty())
        std::remove(path_.c_str());
}

bool TempFile::create(const std::string& prefix, std::string& error, const std::string& folder) {
    std::filesystem::path where = folder;
    if (where.empty()) {
        std::error_code failure;
        where = std::filesystem::temp_directory_path(failure);
        if (failure)
            where = "/tmp";
    }
    std::string pattern = (where / (prefix + "XXXXXX")).string();
    // mkstemp writes the chosen characters over the six X's, so it needs a writable,
    // zero-terminated copy of the pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        error = "cannot create a temporary file like '" + pattern + "': " + std::strerror(errno);
        return false;
    }
    // Only the name is kept; the empty file stays on disk to hold it.
    close(fd);
    path_ = name.data();
    return true;
}

bool TempFile::renameTo(const std::string& path, std::string& error) {
    if (std::rename(path_.c_str(), path.c_str()) != 0) {
        error = "cannot move '" + path_ + "' to '" + path + "': " + std::strerror(errno);
        return false;
    }
    // Forgetting the name keeps the destructor from removing it. After a failed rename it is kept,
    // so the file is still cleaned up.
    path_.clear();
    return true;
}
