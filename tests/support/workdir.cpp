// A throw-away Quorlen working directory on phage lambda, for end-to-end tests with the real tools.
#include "support/workdir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/config/config_io.h"
#include "core/pipeline/shell_command.h"
#include "core/sequence/nucleo_string.h"

namespace {

const char* const LAMBDA = "/usr/share/doc/bowtie2/examples/reference/lambda_virus.fa.gz";

void mustRun(const std::string& command) {
    CommandResult result = runShellCommand(command, command);
    if (!result.ok())
        throw std::runtime_error(result.failure);
}

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TempWorkdir::TempWorkdir() {
    char pattern[] = "/tmp/quorlen-e2e-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("cannot make a temporary directory");
    dir = pattern;
    mustRun(shellQuote(std::string(QUORLEN_SOURCE_DIR) + "/scripts/prepare-workdir.sh") + " " + shellQuote(dir) +
            " " + shellQuote(QUORLEN_BIN_DIR));
    mustRun(std::string("zcat ") + LAMBDA + " > " + shellQuote(dir + "/db/lambda.fa"));
    setSetting("CORE_BLAST_CONTIG FILENAME", "lambda.fa");
    setSetting("CORE_SNP_LOC", "20000");
}

TempWorkdir::~TempWorkdir() {
    if (std::getenv("QUORLEN_KEEP_TEST_DIRS") == nullptr)
        (void)runShellCommand("rm -rf " + shellQuote(dir), "rm");
}

void TempWorkdir::setSetting(const std::string& key, const std::string& value, const std::string& file) {
    configIO<std::string, std::string> settings("", this->file(file));
    settings.setVal(key, value);
    settings.saveFile(this->file(file), false, false);
}

void TempWorkdir::writeFile(const std::string& relative, const std::string& text) const {
    std::ofstream(file(relative), std::ios::trunc) << text;
}

std::string TempWorkdir::readFile(const std::string& relative) const { return slurp(file(relative)); }

ProgramRun TempWorkdir::run(const std::string& commandLine) const {
    ProgramRun result;
    const std::string out = file(".run.out"), err = file(".run.err");
    CommandResult command = runShellCommand("cd " + shellQuote(dir) + " && ( " + commandLine + " ) > " +
                                                shellQuote(out) + " 2> " + shellQuote(err) + " < /dev/null",
                                            commandLine);
    result.exitStatus = command.exitStatus;
    result.out = slurp(out);
    result.err = slurp(err);
    return result;
}

std::string TempWorkdir::contig() const {
    std::istringstream text(readFile("db/lambda.fa"));
    std::string line, bases;
    std::getline(text, line);
    while (std::getline(text, line))
        bases += line;
    return bases;
}

std::string reverseComplement(const std::string& bases) { return NucleoString(bases).getPalindrome().toString(); }
