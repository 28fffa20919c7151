// A real Quorlen run held in the middle of its search for where the primers bind until the test lets it go.
#include "support/held_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "support/wait_until.h"

SearchGate::SearchGate(TempWorkdir& work) : work(work) {
    if (::mkfifo(work.file("gate").c_str(), 0600) != 0)
        throw std::runtime_error("cannot make the pipe " + work.file("gate"));
    hold();
    // Taking the hold away, the first search alone waits: were a second run let in, it would go on and end.
    work.wrapBindingSiteSearch("if rm gate.hold 2>/dev/null; then : > gate.begun; read go < gate; fi");
}

SearchGate::~SearchGate() {
    release();
}

void SearchGate::hold() {
    work.writeFile("gate.hold", "");
}

bool SearchGate::waitUntilHeld(double seconds) const {
    return waitUntil([&] { return std::filesystem::exists(work.file("gate.begun")); }, seconds);
}

void SearchGate::release() {
    std::filesystem::remove(work.file("gate.hold"));
    std::filesystem::remove(work.file("gate.begun"));
    // Opened for both reading and writing, the pipe opens at once whether or not a search waits on it.
    const int pipe = ::open(work.file("gate").c_str(), O_RDWR | O_NONBLOCK);
    if (pipe < 0)
        return;
    if (::write(pipe, "go\n", 3) != 3)
        throw std::runtime_error("cannot open the gate " + work.file("gate"));
    ::close(pipe);
}

BackgroundRun::BackgroundRun(const TempWorkdir& work, const std::string& commandLine) : work(work) {
    const std::string err = work.file(".background.err");
    processId = ::fork();
    if (processId == 0) {
        const int out = ::open("/dev/null", O_WRONLY);
        const int errors = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || errors < 0 || ::chdir(work.path().c_str()) != 0)
            _exit(127);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(errors, STDERR_FILENO);
        ::execl("/bin/sh", "sh", "-c", commandLine.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (processId < 0)
        throw std::runtime_error("cannot start " + commandLine);
}

BackgroundRun::~BackgroundRun() {
    if (ended)
        return;
    ::kill(processId, SIGKILL);
    ::waitpid(processId, nullptr, 0);
}

bool BackgroundRun::waitForExit(double seconds, int& exitStatus) {
    int status = 0;
    if (!ended && waitUntil([&] { return ::waitpid(processId, &status, WNOHANG) == processId; }, seconds)) {
        ended = true;
        endStatus = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    }
    exitStatus = endStatus;
    return ended;
}

std::string BackgroundRun::standardError() const {
    return work.readFile(".background.err");
}
