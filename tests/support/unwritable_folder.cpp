// A folder made unwritable for the length of a test.
#include "support/unwritable_folder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// Blocks changes in a folder from constructor to destructor, by the immutable flag for root and by
// mode 0555 for other users. Neither way reports a failure, so a test asks holds(), which tries to
// create a file. The destructor sets mode 0755, whatever the mode was before.
UnwritableFolder::UnwritableFolder(const std::string& path) : path(path) {
    if (::geteuid() == 0)
        immutable(true);
    else
        ::chmod(path.c_str(), 0555);
}

UnwritableFolder::~UnwritableFolder() {
    if (::geteuid() == 0)
        immutable(false);
    else
        ::chmod(path.c_str(), 0755);
}

bool UnwritableFolder::holds() const {
    const std::string probe = path + "/.probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
}

void UnwritableFolder::immutable(bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        // Only this one bit changes; the folder's other flags are written back as read.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0)
        ::close(fd);
}
