// The one place that runs outside programs: starts them directly or through the shell, builds safe shell
// words and reports how a command ended.
#include "core/system/shell_command.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/system/fresh_file.h"

extern char** environ;

namespace {

const char* const BLANKS = " \t";
// Where the shell finds the standard output and error files opened here, for its redirections to take.
const int SHELL_OUTPUT_DESCRIPTOR = 8;
const int SHELL_ERROR_DESCRIPTOR = 9;

// Characters that never mean anything to the shell inside a word.
bool isPlainCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::strchr("_-./:+,@%^=", c) != nullptr;
}

// Words the shell itself gives a meaning when they come first: keywords and builtins that no program on
// PATH stands in for.
bool isShellWord(const std::string& word) {
    static const char* const words[] = {
        "!",       "{",    "}",     "case",    "do",       "done",   "elif", "else",    "esac",   "fi",
        "for",     "if",   "in",    "then",    "until",    "while",  ".",    ":",       "break",  "continue",
        "eval",    "exec", "exit",  "export",  "readonly", "return", "set",  "shift",   "times",  "trap",
        "unset",   "cd",   "alias", "command", "getopts",  "hash",   "read", "type",    "ulimit", "umask",
        "unalias", "wait", "local", "source",  "function", "select", "time", "builtin", "declare"};
    return std::find_if(std::begin(words), std::end(words),
                        [&](const char* shellWord) { return word == shellWord; }) != std::end(words);
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string::size_type at = text.find_first_not_of(BLANKS);
    while (at != std::string::npos) {
        std::string::size_type end = text.find_first_of(BLANKS, at);
        words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = text.find_first_not_of(BLANKS, end);
    }
    return words;
}

// How a finished child ended, in the words of the failure messages.
CommandResult resultOfStatus(int status, const std::string& programName) {
    CommandResult result;
    if (WIFSIGNALED(status)) {
        result.exitStatus = 128 + WTERMSIG(status);
        result.failure = programName + " was killed by signal " + std::to_string(WTERMSIG(status));
    } else if (WEXITSTATUS(status) != 0) {
        result.exitStatus = WEXITSTATUS(status);
        if (result.exitStatus == 127)
            result.failure = programName + " could not be started (not found)";
        else if (result.exitStatus == 126)
            result.failure = programName + " could not be started (not executable)";
        else
            result.failure = programName + " failed with exit status " + std::to_string(result.exitStatus);
    }
    return result;
}

CommandResult notStarted(const std::string& programName, const std::string& why) {
    CommandResult result;
    result.exitStatus = -1;
    result.failure = programName + " could not be started: " + why;
    return result;
}

// A file descriptor that closes itself; opened close-on-exec so that only the dup2 copy reaches the child.
class OwnedDescriptor {
public:
    explicit OwnedDescriptor(int fd) : fd_(fd) {}
    ~OwnedDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// The command's defaults that this program's environment does not set.
std::vector<std::pair<std::string, std::string>> missingDefaults(const CommandLine& command) {
    std::vector<std::pair<std::string, std::string>> missing;
    for (const auto& variable : command.environmentDefaults)
        if (std::getenv(variable.first.c_str()) == nullptr)
            missing.push_back(variable);
    return missing;
}

// This program's environment with the variables added, as "NAME=value" texts.
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& added) {
    std::vector<std::string> texts;
    for (char** variable = environ; *variable != nullptr; ++variable)
        texts.emplace_back(*variable);
    for (const auto& [name, value] : added)
        texts.push_back(name + "=" + value);
    return texts;
}

// Starts argv, searched on PATH, with environment ("NAME=value" texts; this program's own when empty); in a
// process group of its own when ownGroup. 0, or posix_spawnp's error.
int start(const std::vector<std::string>& argv, posix_spawn_file_actions_t* actions, bool ownGroup,
          pid_t& child, const std::vector<std::string>& environment = {}) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    std::vector<char*> pointers;
    for (const std::string& word : argv)
        pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    std::vector<char*> variables;
    for (const std::string& variable : environment)
        variables.push_back(const_cast<char*>(variable.c_str()));
    variables.push_back(nullptr);
    const int error = posix_spawnp(&child, pointers[0], actions, &attributes, pointers.data(),
                                   environment.empty() ? environ : variables.data());
    posix_spawnattr_destroy(&attributes);
    return error;
}

// Waits for the child, however many signals come in between; false when it cannot.
bool reap(pid_t child, int& status) {
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return true;
}

CommandResult lostTrack(const std::string& programName) {
    return notStarted(programName, std::string("lost track of it: ") + std::strerror(errno));
}

// The signals that end this program while a command with a time limit runs, caught and passed on to that
// command's process group first: in a group of its own, it hears neither Ctrl-C nor its caller.
volatile std::sig_atomic_t relayedSignal = 0;

void noteSignal(int number) {
    relayedSignal = number;
}

class SignalRelay {
public:
    SignalRelay() {
        relayedSignal = 0;
        for (std::size_t i = 0; i < count; ++i) {
            struct sigaction relay {};
            relay.sa_handler = noteSignal;
            sigemptyset(&relay.sa_mask);
            sigaction(signals[i], nullptr, &previous[i]);
            // Left alone when ignored or caught: the program has its own plan for it.
            if (previous[i].sa_handler == SIG_DFL)
                sigaction(signals[i], &relay, nullptr);
        }
    }
    ~SignalRelay() {
        for (std::size_t i = 0; i < count; ++i)
            sigaction(signals[i], &previous[i], nullptr);
    }
    SignalRelay(const SignalRelay&) = delete;
    SignalRelay& operator=(const SignalRelay&) = delete;

private:
    static constexpr std::size_t count = 3;
    const int signals[count] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction previous[count] {};
};

// Ends the child's whole process group: asked first, then forced; also whatever the child left in it.
int endGroup(pid_t child) {
    ::kill(-child, SIGTERM);
    int status = 0;
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < patience)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(-child, SIGKILL);
    if (ended == 0)
        reap(child, status);
    return status;
}

// Sleeps until the child ends, a signal comes in or the time is up, whichever is first. Through the child's
// pidfd where the system has one: a plug-in that answers in 5 ms is not waited for 20 (it is called once a
// primer).
void awaitChange(int childDescriptor, std::chrono::steady_clock::time_point deadline) {
    const auto polled = std::chrono::milliseconds(20);
    if (childDescriptor < 0) {
        std::this_thread::sleep_for(polled);
        return;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ended{childDescriptor, POLLIN, 0};
    ::poll(&ended, 1, static_cast<int>(std::clamp(left, std::chrono::milliseconds(1), polled * 50).count()));
}

// Waits for a child started in a group of its own, up to seconds; past them the group is ended.
CommandResult waitWithin(pid_t child, int seconds, const std::string& programName) {
    const SignalRelay relay;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    const OwnedDescriptor childDescriptor(static_cast<int>(::syscall(SYS_pidfd_open, child, 0)));
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            return resultOfStatus(status, programName);
        if (ended < 0 && errno != EINTR)
            return lostTrack(programName);
        if (const int caught = relayedSignal) {
            ::kill(-child, caught);
            reap(child, status);
            std::signal(caught, SIG_DFL);
            std::raise(caught);
            return resultOfStatus(status, programName);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            CommandResult result = resultOfStatus(endGroup(child), programName);
            result.failure =
                programName + " gave no answer within " + std::to_string(seconds) + " s: stopped";
            return result;
        }
        awaitChange(childDescriptor.get(), deadline);
    }
}

// Waits for the child, for ever or within the time limit.
CommandResult waitFor(pid_t child, int timeoutSeconds, const std::string& programName) {
    if (timeoutSeconds > 0)
        return waitWithin(child, timeoutSeconds, programName);
    int status = 0;
    if (!reap(child, status))
        return lostTrack(programName);
    return resultOfStatus(status, programName);
}

enum class SpawnOutcome { started, notStarted, needsShell };

// A file opened for a redirection, made afresh: a link or file there is removed, never written through. A
// device (/dev/null) is written as it is. Above the shell's descriptors, so that handing one on never
// overwrites the other. -1 for no file (and when it cannot be opened, errno says why).
int openForWriting(const std::string& path) {
    if (path.empty())
        return -1;
    struct stat there;
    std::string error;
    const int fd = ::lstat(path.c_str(), &there) == 0 && S_ISCHR(there.st_mode)
                       ? ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC)
                       : openFreshFile(path, error);
    if (fd < 0 || fd > SHELL_ERROR_DESCRIPTOR)
        return fd;
    const int above = ::fcntl(fd, F_DUPFD_CLOEXEC, SHELL_ERROR_DESCRIPTOR + 1);
    const int dupErrno = errno;
    ::close(fd);
    errno = dupErrno;
    return above;
}

// The files a command's standard output and error go to, opened here however it is started: the shell's
// own ">" would follow a link planted there.
struct OutputFiles {
    OwnedDescriptor output{-1};
    OwnedDescriptor errors{-1};
};

// Opens the command's output and error files; false, with result saying which cannot be written, when not.
bool openOutputFiles(const CommandLine& command, const std::string& programName, OutputFiles& files,
                     CommandResult& result) {
    files.output.reset(openForWriting(command.outputFile));
    if (!command.outputFile.empty() && files.output.get() < 0) {
        result = notStarted(programName,
                            "cannot write output file " + command.outputFile + ": " + std::strerror(errno));
        return false;
    }
    files.errors.reset(openForWriting(command.errorFile));
    if (!command.errorFile.empty() && files.errors.get() < 0) {
        result = notStarted(programName,
                            "cannot write error file " + command.errorFile + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

// Starts argv directly with the redirections opened here, so that a file we cannot open is told apart from
// a program that cannot be found.
SpawnOutcome spawnDirectly(const CommandLine& command, const std::vector<std::string>& argv,
                           const OutputFiles& files, const std::string& programName, CommandResult& result) {
    OwnedDescriptor input(
        command.inputFile.empty() ? -1 : ::open(command.inputFile.c_str(), O_RDONLY | O_CLOEXEC));
    if (!command.inputFile.empty() && input.get() < 0) {
        result = notStarted(programName,
                            "cannot read input file " + command.inputFile + ": " + std::strerror(errno));
        return SpawnOutcome::notStarted;
    }
    OwnedDescriptor folder(command.workingDirectory.empty() ? -1
                                                            : ::open(command.workingDirectory.c_str(),
                                                                     O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!command.workingDirectory.empty() && folder.get() < 0) {
        result = notStarted(programName,
                            "cannot enter folder " + command.workingDirectory + ": " + std::strerror(errno));
        return SpawnOutcome::notStarted;
    }
    SpawnActions actions;
    if (input.get() >= 0)
        posix_spawn_file_actions_adddup2(actions.get(), input.get(), STDIN_FILENO);
    if (files.output.get() >= 0)
        posix_spawn_file_actions_adddup2(actions.get(), files.output.get(), STDOUT_FILENO);
    if (files.errors.get() >= 0)
        posix_spawn_file_actions_adddup2(actions.get(), files.errors.get(), STDERR_FILENO);
    if (folder.get() >= 0)
        posix_spawn_file_actions_addfchdir_np(actions.get(), folder.get());

    pid_t child = 0;
    const auto added = missingDefaults(command);
    const int error = start(argv, actions.get(), command.timeoutSeconds > 0, child,
                            added.empty() ? std::vector<std::string>() : environmentWith(added));
    if (error == ENOEXEC) // a script without "#!", which only the shell knows to run
        return SpawnOutcome::needsShell;
    if (error == ENOENT || error == EACCES) {
        result.exitStatus = error == ENOENT ? 127 : 126;
        result.failure = programName + " could not be started (" +
                         (error == ENOENT ? "not found" : "not executable") + ")";
        return SpawnOutcome::notStarted;
    }
    if (error != 0) {
        result = notStarted(programName, std::strerror(error));
        return SpawnOutcome::notStarted;
    }
    result = waitFor(child, command.timeoutSeconds, programName);
    return SpawnOutcome::started;
}

// Runs a text through the shell; its words and redirections are the text's own, but for the output files,
// which it finds at the shell's descriptors.
CommandResult runThroughShell(const std::string& text, int timeoutSeconds, const std::string& programName,
                              const OutputFiles* files = nullptr) {
    std::cout.flush();
    std::cerr.flush();
    SpawnActions actions;
    if (files != nullptr && files->output.get() >= 0)
        posix_spawn_file_actions_adddup2(actions.get(), files->output.get(), SHELL_OUTPUT_DESCRIPTOR);
    if (files != nullptr && files->errors.get() >= 0)
        posix_spawn_file_actions_adddup2(actions.get(), files->errors.get(), SHELL_ERROR_DESCRIPTOR);
    pid_t child = 0;
    const int error = start({"/bin/sh", "-c", text}, actions.get(), timeoutSeconds > 0, child);
    if (error != 0)
        return notStarted(programName, std::strerror(error));
    return waitFor(child, timeoutSeconds, programName);
}

} // namespace

std::string shellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

bool needsShell(const std::string& configured) {
    const std::vector<std::string> words = wordsOf(configured);
    if (words.empty() || isShellWord(words[0]) || words[0].find('=') != std::string::npos)
        return true;
    return !std::all_of(configured.begin(), configured.end(),
                        [](char c) { return isPlainCharacter(c) || std::strchr(BLANKS, c) != nullptr; });
}

std::string shellText(const CommandLine& command) {
    std::string text = command.configured;
    for (const std::string& argument : command.arguments)
        text += " " + shellQuote(argument);
    if (!command.inputFile.empty())
        text += " < " + shellQuote(command.inputFile);
    // Closed once taken, so that the program holds its files only as its standard output and error.
    const std::string output = std::to_string(SHELL_OUTPUT_DESCRIPTOR);
    const std::string errors = std::to_string(SHELL_ERROR_DESCRIPTOR);
    if (!command.outputFile.empty())
        text += " >&" + output + " " + output + ">&-";
    if (!command.errorFile.empty())
        text += " 2>&" + errors + " " + errors + ">&-";
    if (!command.workingDirectory.empty())
        text = "cd " + shellQuote(command.workingDirectory) + " && " + text;
    for (const auto& [name, value] : missingDefaults(command))
        text = "export " + name + "=" + shellQuote(value) + "; " + text;
    return text;
}

CommandResult runCommand(const CommandLine& command, const std::string& programName) {
    CommandResult result;
    OutputFiles files;
    if (!openOutputFiles(command, programName, files, result))
        return result;
    if (needsShell(command.configured))
        return runThroughShell(shellText(command), command.timeoutSeconds, programName, &files);
    std::vector<std::string> argv = wordsOf(command.configured);
    argv.insert(argv.end(), command.arguments.begin(), command.arguments.end());
    std::cout.flush();
    std::cerr.flush();
    if (spawnDirectly(command, argv, files, programName, result) == SpawnOutcome::needsShell)
        return runThroughShell(shellText(command), command.timeoutSeconds, programName, &files);
    return result;
}

CommandResult runShellCommand(const std::string& command, const std::string& programName) {
    return runThroughShell(command, 0, programName);
}
