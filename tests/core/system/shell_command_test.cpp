// Running outside programs: plain commands started directly, shell code through the shell, the same
// failure messages and time limit either way.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

#include "core/system/shell_command.h"
#include "support/scratch.h"

namespace {

// The tests run small scripts and system programs through runCommand, then check the result, the
// redirected files and the processes left behind. needsShell is checked on its own first, because
// the later tests depend on knowing which route a command takes. Several of them run one program
// twice, bare and with " $NOTHING" appended: the dollar sign forces the shell, and the unset
// variable expands to no argument, so both routes must give the same outcome. The last two tests
// cover the time limit: what it stops, and what it costs a command that ends in time.
TEST(ShellCommand, OnlyPlainWordsSkipTheShell) {
    // The flag says whether a shell is needed. An equals sign matters only by position:
    // "--level=2" is an ordinary argument, while "LANG=C" before the program name is an
    // assignment. "exec" and "cd" hold no special character, so they have to be recognised as
    // words.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"bin/quorlen-blastall -F F", false},
        {"bin/quorlen-scorer THREEPRIME:0:1.3 GAPONLY:1.25:0", false},
        {"  /usr/bin/primer3_core\t--strict_tags  ", false},
        {"prog --level=2", false},
        {"", true},
        {"prog | tee log", true},
        {"prog; rm x", true},
        {"prog && next", true},
        {"prog > out", true},
        {"prog < in", true},
        {"prog $HOME", true},
        {"prog `date`", true},
        {"prog 'a b'", true},
        {"prog \"a b\"", true},
        {"prog a\\ b", true},
        {"prog *.fa", true},
        {"prog file?", true},
        {"prog [ab]", true},
        {"prog ~/db", true},
        {"prog # note", true},
        {"prog &", true},
        {"(prog)", true},
        {"prog\nnext", true},
        {"LANG=C prog", true},
        {"exec prog", true},
        {"cd db", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(needsShell(c.first), c.second) << "'" << c.first << "'";
}

TEST(ShellCommand, DirectStartPassesOurWordsAndRedirectionsUnchanged) {
    ScratchDir dir("shell-command");
    // If a shell ever parsed this word, it would cut it at the semicolon, create a file INJECTED
    // and expand $HOME.
    const std::string odd = "a b; touch INJECTED 'q' $HOME";
    writeFile(dir.file("in.txt"), "from input\n");
    // A script that shows its arguments, its input, its folder and which program started it.
    writeFile(dir.file("show"),
              "#!/bin/sh\nprintf '[%s]\\n' \"$@\"\ncat\npwd\ncat /proc/$PPID/comm\necho to errors >&2\n");
    ASSERT_EQ(chmod(dir.file("show").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(dir.file("sub folder").c_str(), 0755), 0);

    // The configured text is split at blanks into "-F" and "F", while the words in braces are
    // passed whole. The empty one must still arrive as an argument of its own, which the script
    // prints as "[]".
    CommandLine command(dir.file("show") + " -F F", {odd, ""});
    command.inputFile = dir.file("in.txt");
    command.outputFile = dir.file("out.txt");
    command.errorFile = dir.file("err.txt");
    command.workingDirectory = dir.file("sub folder");
    ASSERT_FALSE(needsShell(command.configured));
    CommandResult result = runCommand(command, "show");
    ASSERT_TRUE(result.ok()) << result.failure;
    // The script's last output line is the name of its parent process, which depends on the test
    // program, so it is split off. Searching back from size - 2 skips the final line end: in
    // "a\nb\nsh\n", 7 characters long, the search starts at 5 and finds the line end at 3, which
    // leaves "a\nb\n" and "sh\n".
    const std::string out = readFile(dir.file("out.txt"));
    EXPECT_EQ(out.substr(0, out.rfind("\n", out.size() - 2) + 1),
              "[-F]\n[F]\n[" + odd + "]\n[]\nfrom input\n" + dir.file("sub folder") + "\n");
    EXPECT_NE(out.substr(out.rfind("\n", out.size() - 2) + 1), "sh\n") << "started through a shell";
    EXPECT_EQ(readFile(dir.file("err.txt")), "to errors\n");
    struct stat info;
    // The script ran in the sub folder, so an injected touch would have left its file there.
    EXPECT_NE(stat(dir.file("sub folder/INJECTED").c_str(), &info), 0);
}

// A command's environment defaults reach it unless the user's environment sets them, started directly or
// through the shell; a value with quotes and blanks arrives as it is.
TEST(ShellCommand, EnvironmentDefaultsGiveWayToTheUsersOwnValue) {
    ScratchDir dir("shell-command");
    const std::string name = "QUORLEN_TEST_DEFAULT";
    for (const char* suffix : {"", " $NOTHING"}) {
        SCOPED_TRACE(suffix);
        // The round without a value of the user's comes first and must show the default; the
        // second must show the user's value in its place.
        for (const char* users : {static_cast<const char*>(nullptr), "the user's"}) {
            if (users != nullptr) {
                ASSERT_EQ(setenv(name.c_str(), users, 1), 0);
            }
            // printenv exits with a failure when the variable is unset, so a default that got lost
            // already shows in result.ok().
            CommandLine command(std::string("printenv ") + name + suffix);
            command.environmentDefaults = {{name, "a 'b'; c"}};
            command.outputFile = dir.file("out.txt");
            const CommandResult result = runCommand(command, "printenv");
            // Removed before the assertion, which leaves the test when it fails and would
            // otherwise hand the variable on to later tests.
            unsetenv(name.c_str());
            ASSERT_TRUE(result.ok()) << result.failure;
            EXPECT_EQ(readFile(dir.file("out.txt")),
                      std::string(users != nullptr ? users : "a 'b'; c") + "\n");
        }
    }
    EXPECT_EQ(getenv(name.c_str()), nullptr) << "the default leaked into this program";
}

TEST(ShellCommand, ShellCodeInTheSettingStillRunsWithOurWordsQuoted) {
    ScratchDir dir("shell-command");
    // Our words are appended after the configured code, so they become further arguments of
    // printf, which repeats its format for each: "set|", "a b;c|", "it's|". The apostrophe is the
    // hard case, because it would end a single-quoted word early.
    CommandLine command("QUORLEN_WORD=set; printf '%s|' $QUORLEN_WORD", {"a b;c", "it's"});
    command.outputFile = dir.file("out.txt");
    ASSERT_TRUE(runCommand(command, "printf").ok());
    EXPECT_EQ(readFile(dir.file("out.txt")), "set|a b;c|it's|");
}

TEST(ShellCommand, FailuresReadTheSameStartedDirectlyOrThroughTheShell) {
    ScratchDir dir("shell-command");
    // This file is deliberately left without chmod: with no execute bit at all, starting it is
    // refused even to root.
    writeFile(dir.file("no-exec"), "#!/bin/sh\n");
    writeFile(dir.file("fails"), "#!/bin/sh\nexit 3\n");
    ASSERT_EQ(chmod(dir.file("fails").c_str(), 0755), 0);
    struct Case {
        std::string program;
        int exitStatus;
        std::string failure;
    };
    // 127 and 126 are the shell's own exit statuses for a command not found and one that cannot be
    // executed. A direct start has no shell to produce them, so runCommand must report the same
    // numbers itself.
    const std::vector<Case> cases = {
        {"/nonexistent/prog", 127, "P could not be started (not found)"},
        {"no-such-program-anywhere", 127, "P could not be started (not found)"},
        {dir.file("no-exec"), 126, "P could not be started (not executable)"},
        {dir.file("fails"), 3, "P failed with exit status 3"},
    };
    for (const Case& c : cases) {
        // The messages must name the "P" handed to runCommand, not the program's path, so one
        // expected text serves both forms.
        for (const std::string& configured : {c.program, c.program + " $NOTHING"}) {
            SCOPED_TRACE(configured);
            CommandResult result = runCommand(CommandLine(configured, {"x"}), "P");
            EXPECT_EQ(result.exitStatus, c.exitStatus);
            EXPECT_EQ(result.failure, c.failure);
        }
    }
}

TEST(ShellCommand, ScriptWithoutInterpreterLineAndMissingInputAreHandled) {
    ScratchDir dir("shell-command");
    // Only the shell runs a script without "#!"; such a plug-in must keep working.
    writeFile(dir.file("bare"), "echo ran \"$1\"\necho to errors >&2\n");
    ASSERT_EQ(chmod(dir.file("bare").c_str(), 0755), 0);
    // The kernel refuses to execute such a text file directly, although the command looks plain.
    // Falling back to the shell must still keep "x y" as one argument and leave both redirections
    // in force.
    CommandLine bare(dir.file("bare"), {"x y"});
    bare.outputFile = dir.file("out.txt");
    bare.errorFile = dir.file("err.txt");
    ASSERT_TRUE(runCommand(bare, "bare").ok());
    EXPECT_EQ(readFile(dir.file("out.txt")), "ran x y\n");
    EXPECT_EQ(readFile(dir.file("err.txt")), "to errors\n");

    CommandLine missingInput("cat");
    missingInput.inputFile = dir.file("missing.txt");
    CommandResult result = runCommand(missingInput, "cat");
    EXPECT_FALSE(result.ok());
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with that text and leaves its ending open.
    EXPECT_EQ(result.failure.rfind(
                  "cat could not be started: cannot read input file " + dir.file("missing.txt"), 0),
              0u)
        << result.failure;
}

// A link planted at an output or error file is removed, never written through, whichever way the command
// starts; the shell's own ">" would follow it. A device such as /dev/null stays what it is.
TEST(ShellCommand, OutputFilesAreMadeAfreshNeverWrittenThroughALink) {
    ScratchDir dir("shell-command"), outside("shell-command-outside");
    const std::string kept = "the user's own file\n";
    writeFile(outside.file("own.txt"), kept);
    writeFile(dir.file("say"), "#!/bin/sh\necho out\necho err >&2\n");
    ASSERT_EQ(chmod(dir.file("say").c_str(), 0755), 0);
    for (const std::string& configured : {dir.file("say"), dir.file("say") + " $NOTHING"}) {
        SCOPED_TRACE(configured);
        for (const char* name : {"out.txt", "err.txt"}) {
            // In the second round the files made by the first still stand here, and create_symlink
            // fails on a name already taken. In the first round there is nothing to remove, which
            // is no error.
            std::filesystem::remove(dir.file(name));
            std::filesystem::create_symlink(outside.file("own.txt"), dir.file(name));
        }
        CommandLine command(configured);
        command.outputFile = dir.file("out.txt");
        command.errorFile = dir.file("err.txt");
        const CommandResult result = runCommand(command, "say");
        ASSERT_TRUE(result.ok()) << result.failure;
        EXPECT_EQ(readFile(outside.file("own.txt")), kept);
        EXPECT_EQ(readFile(dir.file("out.txt")), "out\n");
        EXPECT_EQ(readFile(dir.file("err.txt")), "err\n");
        for (const char* name : {"out.txt", "err.txt"})
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir.file(name))));

        // Removing and remaking the output file would, when run as root, put a regular file in
        // place of the device for the whole machine, so lstat checks the type afterwards.
        command.outputFile = "/dev/null";
        ASSERT_TRUE(runCommand(command, "say").ok());
        struct stat info;
        ASSERT_EQ(lstat("/dev/null", &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode)) << "/dev/null was replaced";

        // The folder is missing, so the output file cannot be made. Both routes must report this
        // as a failure to start, in the same words, not as an exit status of the program.
        command.outputFile = dir.file("missing/out.txt");
        EXPECT_EQ(runCommand(command, "say").failure, "say could not be started: cannot write output file " +
                                                          dir.file("missing/out.txt") +
                                                          ": No such file or directory");
    }
}

// Whether the process still runs: gone, or a zombie that nobody reaped yet, counts as ended.
bool stillRuns(const std::string& pid) {
    const std::string stat = readFile("/proc/" + pid + "/stat");
    // The line reads like "42 (sleep) S 1", with the state letter two places after the closing
    // bracket. The name may itself hold brackets and blanks, hence the search from the end. Text
    // without the marker counts as ended, and npos has to be tested first, since npos + 2 would
    // wrap round to 1.
    const std::size_t state = stat.rfind(") ");
    return state != std::string::npos && stat[state + 2] != 'Z' && stat[state + 2] != 'X';
}

TEST(ShellCommand, ACommandPastItsTimeLimitIsStoppedWithWhatItStartedAndOneInTimeRunsAsAlways) {
    ScratchDir dir("shell-command");
    // Never answers, and starts a helper that would outlive it.
    writeFile(dir.file("hangs"), "#!/bin/sh\nsleep 60 &\necho $! > \"$1\"\nsleep 60\n");
    writeFile(dir.file("fails"), "#!/bin/sh\nexit 3\n");
    ASSERT_EQ(chmod(dir.file("hangs").c_str(), 0755), 0);
    ASSERT_EQ(chmod(dir.file("fails").c_str(), 0755), 0);
    // Started directly, and through the shell.
    for (const char* suffix : {"", " $NOTHING"}) {
        SCOPED_TRACE(suffix);
        CommandLine hangs(dir.file("hangs") + suffix, {dir.file("helper.pid")});
        hangs.timeoutSeconds = 1;
        const auto began = std::chrono::steady_clock::now();
        const CommandResult result = runCommand(hangs, "P");
        // Both sleeps last 60 s, so returning within 10 s shows that neither the script nor its
        // helper was waited for to the end.
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
        EXPECT_EQ(result.failure, "P gave no answer within 1 s: stopped");
        std::string helper = readFile(dir.file("helper.pid"));
        // The script writes the helper's process number before it sleeps. An empty text must stop
        // the test here, because pop_back below, which drops the line end, is undefined on an
        // empty string.
        ASSERT_FALSE(helper.empty());
        helper.pop_back();
        // A killed process may take a moment to disappear, so it is given up to 100 tries of 20
        // ms, about 2 s.
        for (int tries = 0; tries < 100 && stillRuns(helper); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(stillRuns(helper)) << "the helper " << helper << " outlived the stopped command";

        // A limit that is not reached must not hide the outcome: status 3 is still reported as
        // such, and success stays success.
        CommandLine fails(dir.file("fails") + suffix);
        fails.timeoutSeconds = 5;
        EXPECT_EQ(runCommand(fails, "P").failure, "P failed with exit status 3");
        CommandLine answers(std::string("true") + suffix);
        answers.timeoutSeconds = 5;
        EXPECT_TRUE(runCommand(answers, "P").ok());
    }
}

// A command with a time limit is waited for as long as it runs, not in steps: a plug-in is run once a
// primer. Runs with and without a limit alternate, so a slow moment of the machine falls on both.
TEST(ShellCommand, ACommandWithATimeLimitEndsWhenItEndsNotAtTheNextCheck) {
    CommandLine limited("true"), unlimited("true");
    limited.timeoutSeconds = 5;
    // The braces start both sums at zero; a duration declared without them would hold no defined
    // value. The bound below scales with the machine: if 20 unlimited runs take 40 ms, the limited
    // ones may take 3 * 40 + 50 = 170 ms.
    std::chrono::steady_clock::duration withLimit{}, withoutLimit{};
    for (int run = 0; run < 20; ++run)
        for (CommandLine* command : {&limited, &unlimited}) {
            const auto began = std::chrono::steady_clock::now();
            ASSERT_TRUE(runCommand(*command, "P").ok());
            (command == &limited ? withLimit : withoutLimit) += std::chrono::steady_clock::now() - began;
        }
    // Checking every 20 ms would take at least 400 ms.
    EXPECT_LT(withLimit, 3 * withoutLimit + std::chrono::milliseconds(50))
        << std::chrono::duration_cast<std::chrono::milliseconds>(withLimit).count() << " ms against "
        << std::chrono::duration_cast<std::chrono::milliseconds>(withoutLimit).count() << " ms";
}

} // namespace
