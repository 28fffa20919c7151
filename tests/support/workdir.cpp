// A throw-away Quorlen working directory on phage lambda, for end-to-end tests with the real tools.
#include "support/workdir.h"

#include <stdexcept>

#include "core/config/config_io.h"
#include "core/system/shell_command.h"

namespace {

// Turns a failed command into an exception, so a broken setup step stops the test at once.
void mustRun(const std::string& command) {
    CommandResult result = runShellCommand(command, command);
    if (!result.ok())
        throw std::runtime_error(result.failure);
}

} // namespace

TempWorkdir::TempWorkdir() : scratch("quorlen-e2e") {
    // Must come first: the later steps write into the directory that this script lays out.
    mustRun(shellQuote(std::string(QUORLEN_SOURCE_DIR) + "/scripts/prepare-workdir.sh") + " " +
            shellQuote(path()) + " " + shellQuote(QUORLEN_BIN_DIR));
    unpackLambda(file("db/lambda.fa"));
    setSetting("CORE_BLAST_CONTIG FILENAME", "lambda.fa");
    setSetting("CORE_SNP_LOC", "20000");
}

void TempWorkdir::setSetting(const std::string& key, const std::string& value, const std::string& file) {
    // The parameter hides the method of the same name, hence this->file.
    configIO<std::string, std::string> settings("", this->file(file));
    settings.setVal(key, value);
    settings.saveFile(this->file(file), false, false);
}

void TempWorkdir::writeFile(const std::string& relative, const std::string& text) const {
    ::writeFile(file(relative), text);
}

std::string TempWorkdir::readFile(const std::string& relative) const {
    return ::readFile(file(relative));
}

void TempWorkdir::wrapBindingSiteSearch(const std::string& shellCode) {
    // The blanks around $* let " -W 7 " match at either end of the arguments too, but not "-W 70".
    // With "exit 3" the script ends before exec; code that does not exit falls through to the real
    // program with its arguments unchanged.
    writeFile("blast-wrapper.sh", "#!/bin/sh\ncase \" $* \" in *\" -W 7 \"*) " + shellCode +
                                      " ;; esac\nexec \"$(dirname \"$0\")/bin/quorlen-blastall\" \"$@\"\n");
    mustRun("chmod +x " + shellQuote(file("blast-wrapper.sh")));
    // A relative path, so it resolves only from inside the working directory, where run() changes
    // to.
    setSetting("CORE_BLAST_BIN PATH", "./blast-wrapper.sh -F F");
    setSetting("CORE_PCR_SEARCH ENGINE", "BLAST");
}

ProgramRun TempWorkdir::run(const std::string& commandLine) const {
    ProgramRun result;
    const std::string out = file(".run.out"), err = file(".run.err");
    // The parentheses make the redirections cover the whole of a line such as "a; b". Reading
    // /dev/null, a program that asks for input gets end of file instead of waiting.
    CommandResult command = runShellCommand("cd " + shellQuote(path()) + " && ( " + commandLine + " ) > " +
                                                shellQuote(out) + " 2> " + shellQuote(err) + " < /dev/null",
                                            commandLine);
    result.exitStatus = command.exitStatus;
    result.out = ::readFile(out);
    result.err = ::readFile(err);
    return result;
}

std::string TempWorkdir::contig() const {
    return fastaBases(file("db/lambda.fa"));
}
