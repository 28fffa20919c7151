// A program's standard output and error taken write by write.
#include "support/recorded_writes.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A sequenced-packet socket hands the reader one write at a time, however many wait.
void packetPair(int ends[2]) {
    // SOCK_CLOEXEC keeps the original descriptors out of the shell; the copies that dup2 makes on
    // 1 and 2 do not inherit the flag and stay open.
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::runtime_error("cannot make a socket pair");
}

} // namespace

// Forks a shell that writes into two sockets and reads both until each has ended, then reaps it. A
// background process that keeps the output open keeps this call waiting, even after the shell has
// exited.
RecordedWrites recordWrites(const std::string& commandLine, const std::string& folder) {
    int out[2], err[2];
    packetPair(out);
    packetPair(err);
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot start " + commandLine);
    if (child == 0) {
        const int input = ::open("/dev/null", O_RDONLY);
        // A failed setup step comes back as exit status 126, not as an exception, since it happens
        // in the child.
        if (::chdir(folder.c_str()) != 0 || input < 0 || ::dup2(input, 0) < 0 || ::dup2(out[1], 1) < 0 ||
            ::dup2(err[1], 2) < 0)
            _exit(126);
        ::execl("/bin/sh", "sh", "-c", commandLine.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    RecordedWrites recorded;
    // Read as they come: a socket holds only a few writes before the writer waits.
    pollfd ends[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::vector<std::string>* kept[2] = {&recorded.out, &recorded.err};
    // One write has to fit into this buffer: a packet's surplus bytes are dropped, not kept for
    // the next read.
    std::vector<char> buffer(1 << 20);
    for (int open = 2; open > 0;) {
        if (::poll(ends, 2, -1) < 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (ends[i].fd < 0 || ends[i].revents == 0)
                continue;
            const ssize_t size = ::read(ends[i].fd, buffer.data(), buffer.size());
            if (size < 0 && errno == EINTR)
                continue;
            if (size > 0) {
                kept[i]->emplace_back(buffer.data(), static_cast<std::size_t>(size));
                continue;
            }
            ::close(ends[i].fd);
            // poll passes over a negative descriptor, so the ended stream stays quiet while the
            // other is still read.
            ends[i].fd = -1;
            --open;
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    recorded.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return recorded;
}

std::string joined(const std::vector<std::string>& writes) {
    std::string text;
    for (const std::string& write : writes)
        text += write;
    return text;
}

// The line end must be the last character and the first one found: "a\n" passes, while "a" and
// "a\nb\n" are returned. Empty writes need their own test, because size() - 1 would wrap round to
// npos and match a failed find.
std::vector<std::string> writesNotOneLine(const std::vector<std::string>& writes) {
    std::vector<std::string> faults;
    for (const std::string& write : writes)
        if (write.empty() || write.find('\n') != write.size() - 1)
            faults.push_back(write);
    return faults;
}
