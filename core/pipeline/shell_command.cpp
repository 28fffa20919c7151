// The one place that runs outside programs: starts them directly or through the shell, builds safe shell
// words and reports how a command ended.
#include "core/pipeline/shell_command.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs outside programs, waits for them and turns the way they ended into a CommandResult whose
// failure text stays empty on success. runCommand asks needsShell whether the configured text is
// nothing but plain words. If so, the words and the arguments become an argv that spawnDirectly
// starts without a shell; otherwise shellText builds one line for runShellCommand. A direct start
// that the system refuses for lack of a program format falls back to that same line. Both ways
// read the wait status through resultOfStatus, so exit numbers and messages agree.
extern char** environ;

namespace {

const char* const BLANKS = " \t";

// Characters that never mean anything to the shell inside a word.
bool isPlainCharacter(char c) {
    // Quotes, "$", "*", "~", ";" and "|" are left out because the shell would expand, strip or act
    // on them; a command holding one has to go through the shell to keep its meaning.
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

// Splits at runs of blanks, so "  prog  -v " gives "prog" and "-v", and a text of blanks alone
// gives no words. Quotes get no special treatment, which is enough because needsShell sends quoted
// text to the shell.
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
        // Shells number a killed program the same way: signal 9 gives 137.
        result.exitStatus = 128 + WTERMSIG(status);
        result.failure = programName + " was killed by signal " + std::to_string(WTERMSIG(status));
    } else if (WEXITSTATUS(status) != 0) {
        result.exitStatus = WEXITSTATUS(status);
        // 127 and 126 are the shell's own answers for a command it cannot find or cannot execute;
        // spawnDirectly uses the same two numbers for a direct start.
        if (result.exitStatus == 127)
            result.failure = programName + " could not be started (not found)";
        else if (result.exitStatus == 126)
            result.failure = programName + " could not be started (not executable)";
        else
            result.failure = programName + " failed with exit status " + std::to_string(result.exitStatus);
    }
    return result;
}

// The -1 sets this apart from a program's own exit status, which lies between 0 and 255.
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
        // A negative descriptor stands for "no file", so an unused redirection needs no special
        // case at the end of a scope.
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same number twice, and by then the number could belong to another
    // file.
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Ties the init and destroy calls of a posix_spawn action list to a scope, so that the early
// returns of spawnDirectly release it too. Copying is off since two owners would destroy one list
// twice.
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

// With notStarted the result already holds the failure; with needsShell no program ran and the
// result is unchanged, so the caller may try again. A program that ran and failed still counts as
// started.
enum class SpawnOutcome { started, notStarted, needsShell };

// A file opened for a redirection, truncated; -1 for no file (and when it cannot be opened, errno says why).
int openForWriting(const std::string& path) {
    return path.empty() ? -1 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

// Starts argv directly with the redirections opened here, so that a file we cannot open is told apart from
// a program that cannot be found.
SpawnOutcome spawnDirectly(const CommandLine& command, const std::vector<std::string>& argv,
                           const std::string& programName, CommandResult& result) {
    // The files are opened one after another and a failure returns at once, so an unreadable input
    // file leaves the output and error files untouched instead of emptied.
    OwnedDescriptor input(
        command.inputFile.empty() ? -1 : ::open(command.inputFile.c_str(), O_RDONLY | O_CLOEXEC));
    if (!command.inputFile.empty() && input.get() < 0) {
        result = notStarted(programName,
                            "cannot read input file " + command.inputFile + ": " + std::strerror(errno));
        return SpawnOutcome::notStarted;
    }
    OwnedDescriptor output(openForWriting(command.outputFile));
    if (!command.outputFile.empty() && output.get() < 0) {
        result = notStarted(programName,
                            "cannot write output file " + command.outputFile + ": " + std::strerror(errno));
        return SpawnOutcome::notStarted;
    }
    OwnedDescriptor errors(openForWriting(command.errorFile));
    if (!command.errorFile.empty() && errors.get() < 0) {
        result = notStarted(programName,
                            "cannot write error file " + command.errorFile + ": " + std::strerror(errno));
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
    // Each dup2 copy in the child lacks the close-on-exec flag, so the three standard streams
    // survive the start while the descriptors opened above do not.
    SpawnActions actions;
    if (input.get() >= 0)
        posix_spawn_file_actions_adddup2(actions.get(), input.get(), STDIN_FILENO);
    if (output.get() >= 0)
        posix_spawn_file_actions_adddup2(actions.get(), output.get(), STDOUT_FILENO);
    if (errors.get() >= 0)
        posix_spawn_file_actions_adddup2(actions.get(), errors.get(), STDERR_FILENO);
    if (folder.get() >= 0)
        posix_spawn_file_actions_addfchdir_np(actions.get(), folder.get());

    // The pointers lead into argv's own strings, so argv must stay unchanged until the spawn call
    // returns. The const_cast only satisfies the C signature, and the closing null marks the end
    // of the list.
    std::vector<char*> pointers;
    for (const std::string& word : argv)
        pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    pid_t child = 0;
    const int error = posix_spawnp(&child, pointers[0], actions.get(), nullptr, pointers.data(), environ);
    if (error == ENOEXEC) // a script without "#!", which only the shell knows to run
        return SpawnOutcome::needsShell;
    // The redirected files are already open by now, so these errors are not about them.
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
    int status = 0;
    // A signal handled by this process can interrupt the wait while the child still runs; only
    // then is the wait repeated. Without it the child's status would be lost.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            result = notStarted(programName, std::string("lost track of it: ") + std::strerror(errno));
            return SpawnOutcome::notStarted;
        }
    }
    result = resultOfStatus(status, programName);
    return SpawnOutcome::started;
}

} // namespace

std::string shellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // A single quote cannot stand inside single quotes, so the word is closed, an escaped
        // quote added and the word opened again: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Decides on the configured text only, since arguments and file names never reach a shell
// unquoted. "prog -v a=b" can start directly; "prog | sort", "exec prog" and "X=1 prog" cannot.
bool needsShell(const std::string& configured) {
    const std::vector<std::string> words = wordsOf(configured);
    // A first word with "=" is a variable assignment to the shell, while in later words it is
    // ordinary text. An empty command is left to the shell as well.
    if (words.empty() || isShellWord(words[0]) || words[0].find('=') != std::string::npos)
        return true;
    return !std::all_of(configured.begin(), configured.end(),
                        [](char c) { return isPlainCharacter(c) || std::strchr(BLANKS, c) != nullptr; });
}

// The configured text goes in as written so that its shell syntax works, and what is added to it
// is quoted. "prog -v" with the argument "my file" and the output file "o" gives: prog -v 'my
// file' > 'o'.
std::string shellText(const CommandLine& command) {
    std::string text = command.configured;
    for (const std::string& argument : command.arguments)
        text += " " + shellQuote(argument);
    if (!command.inputFile.empty())
        text += " < " + shellQuote(command.inputFile);
    if (!command.outputFile.empty())
        text += " > " + shellQuote(command.outputFile);
    if (!command.errorFile.empty())
        text += " 2> " + shellQuote(command.errorFile);
    if (!command.workingDirectory.empty())
        text = "cd " + shellQuote(command.workingDirectory) + " && " + text;
    return text;
}

CommandResult runCommand(const CommandLine& command, const std::string& programName) {
    if (needsShell(command.configured))
        return runShellCommand(shellText(command), programName);
    std::vector<std::string> argv = wordsOf(command.configured);
    argv.insert(argv.end(), command.arguments.begin(), command.arguments.end());
    // Text still in this program's buffers would otherwise appear after the output of a child that
    // shares the same terminal or file.
    std::cout.flush();
    std::cerr.flush();
    CommandResult result;
    // The redirected files were opened and emptied by the first attempt, and the shell opens them
    // again; nothing is lost, because no program had written to them.
    if (spawnDirectly(command, argv, programName, result) == SpawnOutcome::needsShell)
        return runShellCommand(shellText(command), programName);
    return result;
}

CommandResult runShellCommand(const std::string& command, const std::string& programName) {
    std::cout.flush();
    std::cerr.flush();
    int status = std::system(command.c_str());
    // -1 comes from system itself, so errno explains it; other values are a wait status.
    if (status == -1)
        return notStarted(programName, std::strerror(errno));
    return resultOfStatus(status, programName);
}
