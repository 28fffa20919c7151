// A fresh empty file in the temporary folder that is removed when its owner goes.
#include "compat/blastall/temp_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

// Ties a file on disk to an object's lifetime: create records the path only once the file exists,
// so after a failed first create the destructor has nothing to remove.
TempFile::~TempFile() {
    if (!path_.empty())
        std::remove(path_.c_str());
}

bool TempFile::create(const std::string& prefix, std::string& error) {
    std::error_code failure;
    std::filesystem::path folder = std::filesystem::temp_directory_path(failure);
    if (failure)
        folder = "/tmp";
    std::string pattern = (folder / (prefix + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkstemp replaces the X characters in place, so it needs a writable, null-terminated copy.
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        error = "cannot create a temporary file like '" + pattern + "': " + std::strerror(errno);
        return false;
    }
    close(fd);
    path_ = name.data();
    return true;
}
