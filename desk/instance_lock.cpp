// One quorlen-desk per working directory: two copies would mix up each other's progress files.
#include "desk/instance_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const char* const LOCK_FILE = "pio.lock";

std::string workingDirectory() {
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) ? buffer : ".";
}

} // namespace

bool lockWorkingDirectory(std::string& error) {
    // Kept open on purpose: the lock lasts as long as the descriptor. Not handed on to the programs
    // that a run starts, which may outlive the window.
    int fd = ::open(LOCK_FILE, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + std::string(LOCK_FILE) + " in " + workingDirectory() + ": " +
                std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        error = held ? "another quorlen-desk already runs in " + workingDirectory() + " (it holds " +
                           LOCK_FILE + "); end it first or start this one in another directory"
                     : "cannot lock " + std::string(LOCK_FILE) + " in " + workingDirectory() + ": " +
                           std::strerror(errno);
        ::close(fd);
        return false;
    }
    return true;
}
