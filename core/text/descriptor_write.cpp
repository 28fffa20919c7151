// Whole writes to a file descriptor.
#include "core/text/descriptor_write.h"

#include <cerrno>
#include <unistd.h>

// Loops over write, cutting off the bytes each call took, until none remain; empty bytes give true
// without a system call.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t step = ::write(fd, bytes.data(), bytes.size());
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(step));
    }
    return true;
}
