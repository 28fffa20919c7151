// One Quorlen run a working folder at a time.
#include "core/config/workdir_lock.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "core/config/file_names.h"
#include "core/system/file_text.h"

namespace {

const char* const REMEDY = " is using this working folder; wait for it to end or lay out another folder with "
                           "scripts/prepare-workdir.sh";

struct Holder {
    std::string program;
    long pid = 0;
};

std::optional<Holder> holderOf(const std::string& record) {
    std::istringstream fields(record);
    Holder holder;
    std::string rest;
    if (fields >> holder.program >> holder.pid && holder.pid > 0 && !(fields >> rest))
        return holder;
    return std::nullopt;
}

bool runs(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The holder writes its record just after it has the lock: read in between, the record is the last
// holder's, whose process has ended, or a mix of both. Read again for a moment until it names a process that
// runs; a holder on another machine sharing the folder is not seen running, and its record is taken as read.
std::string holderRecord(const std::string& path) {
    std::string record;
    for (int attempt = 0; attempt < 50; ++attempt) {
        record = fileText(path);
        const std::optional<Holder> holder = holderOf(record);
        if (holder && runs(holder->pid))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return record;
}

} // namespace

std::string heldFolderMessage(const std::string& record) {
    if (const std::optional<Holder> holder = holderOf(record))
        return "another Quorlen run (" + holder->program + ", pid " + std::to_string(holder->pid) + ")" +
               REMEDY;
    return std::string("another Quorlen run") + REMEDY;
}

std::optional<FileLock> lockWorkingFolder(const std::string& program, std::string& error,
                                          const std::string& folder) {
    const std::string path = folder == "." ? fileName::RUN_LOCK : folder + "/" + fileName::RUN_LOCK;
    bool held = false;
    std::optional<FileLock> lock = FileLock::acquire(path, FileLock::Kind::Exclusive, false, error, &held);
    if (!lock) {
        if (held)
            error = heldFolderMessage(holderRecord(path));
        return std::nullopt;
    }
    if (!lock->replaceContents(program + " " + std::to_string(::getpid()) + "\n")) {
        error = "cannot write the lock file " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return lock;
}
