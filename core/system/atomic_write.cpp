// Replacing a file's contents in one step, so a failure midway never leaves it half written.
#include "core/system/atomic_write.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "core/system/temp_file.h"
#include "core/text/descriptor_write.h"

namespace {

// A replaced file keeps its permission bits; a new one gets what the umask allows, as with open().
mode_t modeFor(const std::filesystem::path& file) {
    struct stat old;
    if (stat(file.c_str(), &old) == 0)
        return old.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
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

// As many links as the system follows in one path.
const int MOST_LINKS = 40;

} // namespace

std::string linkedFile(const std::string& path) {
    std::filesystem::path file = path;
    std::error_code failure;
    for (int links = 0; links < MOST_LINKS && std::filesystem::is_symlink(file, failure); ++links) {
        const std::filesystem::path target = std::filesystem::read_symlink(file, failure);
        if (failure)
            break;
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file.string();
}

bool replaceFileContents(const std::string& path, const std::string& text, std::string& error) {
    // The file a save replaces: for a symbolic link its target, so the link itself survives the rename.
    const std::filesystem::path target = linkedFile(path);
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
