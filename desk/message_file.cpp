// The message file between the two processes: one process appends lines, the other takes them all.
//
// The taker renames the file before reading it, so a late append goes to a new file instead of being
// wiped by an emptying. An appender that opened the old file just before the rename holds its lock while
// it writes; the taker takes the same lock before reading, and an appender that gets the lock only after
// the rename sees that the name now leads elsewhere and opens the name again. Neither follows a link at
// either name: the appender removes one and makes the file, the taker reads nothing through one.
#include "desk/message_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/text/descriptor_write.h"

namespace {

// Closes the descriptor, and with it its lock, when the scope ends.
class openFile {
public:
    explicit openFile(int descriptor) : fd(descriptor) {}
    ~openFile() {
        if (fd >= 0)
            ::close(fd);
    }
    openFile(const openFile&) = delete;
    openFile& operator=(const openFile&) = delete;
    int fd;
};

bool nameLeadsTo(const std::string& path, int fd) {
    struct stat opened, named;
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
           opened.st_dev == named.st_dev;
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t step = ::read(fd, buffer, sizeof buffer);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(step));
    }
}

int lockedOpen(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0)
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    return fd;
}

} // namespace

bool appendToMessageFile(const std::string& path, const std::string& text, std::string& error) {
    for (;;) {
        openFile file(lockedOpen(path, O_WRONLY | O_CREAT | O_APPEND));
        if (file.fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0)
            continue;
        if (file.fd < 0) {
            error = "cannot open " + path + " for appending: " + std::strerror(errno);
            return false;
        }
        if (!nameLeadsTo(path, file.fd))
            continue;
        if (!writeAll(file.fd, text)) {
            error = "cannot append to " + path + ": " + std::strerror(errno);
            return false;
        }
        return true;
    }
}

std::string takeMessageFile(const std::string& path) {
    const std::string taken = path + ".taken";
    if (std::rename(path.c_str(), taken.c_str()) != 0)
        return "";
    std::string text;
    {
        openFile file(lockedOpen(taken, O_RDONLY));
        if (file.fd >= 0)
            text = readAll(file.fd);
    }
    std::remove(taken.c_str());
    openFile leftEmpty(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644));
    return text;
}
