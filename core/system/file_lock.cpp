// Advisory file locks.
#include "core/system/file_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

std::optional<FileLock> FileLock::acquire(const std::string& path, Kind kind, bool wait, std::string& error,
                                          bool* held) {
    if (held)
        *held = false;
    // Not handed on to the programs the holder starts: the lock must end with the holder. Never opened
    // through a link planted at its name, as the holder may write it.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (descriptor < 0) {
        error = "cannot create the lock file " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    const int operation = (kind == Kind::Shared ? LOCK_SH : LOCK_EX) | (wait ? 0 : LOCK_NB);
    int locked;
    while ((locked = ::flock(descriptor, operation)) != 0 && errno == EINTR && wait) {
    }
    if (locked != 0) {
        if (held)
            *held = errno == EWOULDBLOCK;
        error = errno == EWOULDBLOCK ? "another process holds " + path
                                     : "cannot lock " + path + ": " + std::strerror(errno);
        ::close(descriptor);
        return std::nullopt;
    }
    return FileLock(descriptor);
}

bool FileLock::replaceContents(const std::string& text) {
    // Written over the old contents before they are cut, so that a reader never finds the file empty.
    const ssize_t written = ::pwrite(descriptor, text.data(), text.size(), 0);
    if (written >= 0 && static_cast<std::size_t>(written) != text.size())
        errno = ENOSPC;
    return written >= 0 && static_cast<std::size_t>(written) == text.size() &&
           ::ftruncate(descriptor, static_cast<off_t>(text.size())) == 0;
}

FileLock::FileLock(FileLock&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (descriptor >= 0)
            ::close(descriptor);
        descriptor = std::exchange(other.descriptor, -1);
    }
    return *this;
}

FileLock::~FileLock() {
    if (descriptor >= 0)
        ::close(descriptor);
}
