// One Quorlen run a working folder at a time.
#include "core/config/workdir_lock.h"

#include <cerrno>
#include <cstring>
#include <sstream>
#include <unistd.h>

#include "core/config/file_names.h"
#include "core/config/file_text.h"

namespace {

const char* const REMEDY = " is using this working folder; wait for it to end or lay out another folder with "
                           "scripts/prepare-workdir.sh";

} // namespace

std::string heldFolderMessage(const std::string& record) {
    std::istringstream fields(record);
    std::string program, rest;
    long pid = 0;
    if (fields >> program >> pid && pid > 0 && !(fields >> rest))
        return "another Quorlen run (" + program + ", pid " + std::to_string(pid) + ")" + REMEDY;
    return std::string("another Quorlen run") + REMEDY;
}

std::optional<FileLock> lockWorkingFolder(const std::string& program, std::string& error,
                                          const std::string& folder) {
    const std::string path = folder == "." ? fileName::RUN_LOCK : folder + "/" + fileName::RUN_LOCK;
    bool held = false;
    std::optional<FileLock> lock = FileLock::acquire(path, FileLock::Kind::Exclusive, false, error, &held);
    if (!lock) {
        if (held)
            error = heldFolderMessage(fileText(path));
        return std::nullopt;
    }
    if (!lock->replaceContents(program + " " + std::to_string(::getpid()) + "\n")) {
        error = "cannot write the lock file " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return lock;
}
