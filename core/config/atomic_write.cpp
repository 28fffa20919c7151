// Replacing a file's contents in one step, so a failure midway never leaves it half written.
#include "core/config/atomic_write.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "core/config/temp_file.h"

namespace {

// The file a save replaces: for a symbolic link its target, so the link itself survives the rename.
std::filesystem::path replacedFile(const std::string& path) {
    std::error_code failure;
    if (std::filesystem::is_symlink(path, failure)) {
        std::filesystem::path target = std::filesystem::canonical(path, failure);
        if (!failure)
            return target;
    }
    return path;
}

// A replaced file keeps its permission bits; a new one gets what the umask allows, as with open().
mode_t modeFor(const std::filesystem::path& file) {
    struct stat old;
    if (stat(file.c_str(), &old) == 0)
        return old.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const std::string& text) {
    const char* next = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = write(fd, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Fills the fresh temporary file; false with errno set on the first failing call.
bool fill(const std::string& tempPath, const std::string& text, mode_t mode) {
    int fd = open(tempPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool filled = fchmod(fd, mode) == 0 && writeAll(fd, text) && fsync(fd) == 0;
    int fillErrno = errno;
    bool closed = close(fd) == 0;
    if (!filled)
        errno = fillErrno;
    return filled && closed;
}

} // namespace

bool replaceFileContents(const std::string& path, const std::string& text, std::string& error) {
    const std::filesystem::path target = replacedFile(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::string reason;
    TempFile temp;
    if (!temp.create("." + target.filename().string() + ".", reason, folder.string())) {
        error = "cannot save '" + path + "': " + reason;
        return false;
    }
    if (!fill(temp.path(), text, modeFor(target))) {
        error = "cannot save '" + path + "': cannot write '" + temp.path() + "': " + std::strerror(errno);
        return false;
    }
    if (!temp.renameTo(target.string(), reason)) {
        error = "cannot save '" + path + "': " + reason;
        return false;
    }
    return true;
}
