// Desktop programs started in the background on a virtual display, as a user starts them, and their
// installation directory.
#include "support/desk_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/config/config_io.h"
#include "core/system/shell_command.h"

namespace {

// Field 4 of /proc/PID/stat: the parent; field 3: the state. -1 when the process is gone.
int parentOf(int pid, char* state = nullptr) {
    std::istringstream stat(readFile("/proc/" + std::to_string(pid) + "/stat"));
    std::string ignored;
    char status = 0;
    int parent = -1;
    // The command name may hold blanks, so read from its closing parenthesis on.
    std::getline(stat, ignored, ')');
    if (!(stat >> status >> parent))
        return -1;
    if (state)
        *state = status;
    return parent;
}

std::vector<int> descendantsOf(int root) {
    std::vector<int> found{root};
    for (std::size_t next = 0; next < found.size(); ++next)
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string name = entry.path().filename();
            if (name.find_first_not_of("0123456789") == std::string::npos &&
                parentOf(std::stoi(name)) == found[next])
                found.push_back(std::stoi(name));
        }
    found.erase(found.begin());
    return found;
}

void appendEnvironment(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    ::setenv(name, old && *old ? (std::string(old) + ":" + value).c_str() : value.c_str(), 1);
}

} // namespace

BackgroundProgram::BackgroundProgram(const VirtualDisplay& display, const std::string& workdir,
                                     const std::string& program) {
    // Processes orphaned by the program come to this one, which can then see them end.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const std::string out = scratch.file("out"), err = scratch.file("err");
    programPid = ::fork();
    if (programPid < 0)
        throw std::runtime_error("cannot start " + program);
    if (programPid == 0) {
        if (::chdir(workdir.c_str()) != 0)
            _exit(126);
        ::setenv("DISPLAY", display.name().c_str(), 1);
        // GTK keeps its memory to the end on purpose; only the sanitizer's leak report would complain.
        appendEnvironment("ASAN_OPTIONS", "detect_leaks=0");
        // The same default look whatever the user's GTK settings, and no accessibility bus to wait for.
        ::setenv("GTK2_RC_FILES", "/dev/null", 1);
        ::setenv("NO_AT_BRIDGE", "1", 1);
        int input = ::open("/dev/null", O_RDONLY);
        int output = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int error = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (input < 0 || output < 0 || error < 0 || ::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 ||
            ::dup2(error, 2) < 0)
            _exit(126);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

BackgroundProgram::~BackgroundProgram() {
    std::vector<int> all = startedProcesses();
    if (!ended)
        all.push_back(programPid);
    for (int pid : all)
        ::kill(pid, SIGKILL);
    for (int pid : all)
        ::waitpid(pid, nullptr, 0);
}

bool BackgroundProgram::waitForExit(double seconds, int& exitStatus) {
    int status = 0;
    ended = waitUntil([&] { return ::waitpid(programPid, &status, WNOHANG) == programPid; }, seconds);
    if (ended)
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ended;
}

std::vector<int> BackgroundProgram::startedProcesses() const {
    return descendantsOf(programPid);
}

std::string BackgroundProgram::standardOutput() const {
    return readFile(scratch.file("out"));
}

std::string BackgroundProgram::standardError() const {
    return readFile(scratch.file("err"));
}

bool waitForProcessEnd(int pid, double seconds) {
    return waitUntil(
        [&] {
            // Reaped here once orphaned; until then its parent may hold it as a zombie.
            if (::waitpid(pid, nullptr, WNOHANG) == pid)
                return true;
            char state = 0;
            return parentOf(pid, &state) == -1 || state == 'Z';
        },
        seconds);
}

void installInto(const std::string& folder) {
    const std::string build = std::string(QUORLEN_BIN_DIR) + "/..";
    CommandResult result = runShellCommand("cmake --install " + shellQuote(build) + " --prefix " +
                                               shellQuote(folder) + " > /dev/null",
                                           "cmake --install");
    if (!result.ok())
        throw std::runtime_error(result.failure);
}

DeskInstallation::DeskInstallation() : folder(scratch.file("install")) {
    installInto(folder);
}

std::unique_ptr<BackgroundProgram> DeskInstallation::start() const {
    return std::make_unique<BackgroundProgram>(display, folder, file("quorlen-desk"));
}

std::string DeskInstallation::mainWindow(const BackgroundProgram& desk) const {
    // Generous: a sanitized build under a loaded machine starts slowly.
    return display.waitForWindow("--pid " + std::to_string(desk.pid()), 60);
}

void setKey(const std::string& file, const std::string& key, const std::string& value) {
    configIO<std::string, std::string> settings("", file);
    settings.setVal(key, value);
    settings.saveFile(file, false, false);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
