// Working files made afresh, never written through what stands at their name.
#include "core/system/fresh_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "core/system/temp_file.h"
#include "core/text/descriptor_write.h"

namespace {

// "cannot <what> '<path>': <reason>", leaving errno as the failed call set it.
std::string failure(const std::string& what, const std::string& path) {
    const int reason = errno;
    std::string text = "cannot " + what + " '" + path + "': " + std::strerror(reason);
    errno = reason;
    return text;
}

} // namespace

int openFreshFile(const std::string& path, std::string& error, mode_t mode) {
    // A name that comes back between the removal and the creation (another run writing the same file, or a
    // link planted again) is removed again, a few times, before the call gives up.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            error = failure("write afresh", path);
            return -1;
        }
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            break;
    }
    error = failure("write", path);
    return -1;
}

bool writeFreshFile(const std::string& path, const std::string& text, std::string& error, mode_t mode) {
    const int fd = openFreshFile(path, error, mode);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, text);
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written)
        errno = writeErrno;
    if (written && closed)
        return true;
    error = failure("write", path);
    return false;
}

bool replaceWorkingFile(const std::string& path, const std::string& text, std::string& error) {
    // Beside the file, so the rename stays on one file system.
    const std::filesystem::path target(path);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    TempFile temp;
    std::string reason;
    if (!temp.create("." + target.filename().string() + ".", reason, folder) ||
        !writeFreshFile(temp.path(), text, reason) || !temp.renameTo(path, reason)) {
        error = "cannot write '" + path + "': " + reason;
        return false;
    }
    return true;
}

bool makeWorkingFolder(const std::string& path, std::string& error) {
    struct stat there;
    if (::lstat(path.c_str(), &there) == 0 && S_ISLNK(there.st_mode) && ::unlink(path.c_str()) != 0) {
        error = failure("remove the link", path);
        return false;
    }
    if (::mkdir(path.c_str(), 0777) == 0)
        return true;
    if (errno == EEXIST && ::lstat(path.c_str(), &there) == 0 && S_ISDIR(there.st_mode))
        return true;
    error = failure("make the folder", path);
    return false;
}
