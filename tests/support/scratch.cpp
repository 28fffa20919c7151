// Scratch folders and whole-file reads and writes shared by the tests.
#include "support/scratch.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "core/sequence/fasta_loader.h"
#include "core/sequence/nucleo_string.h"
#include "core/system/shell_command.h"

// Gives tests a folder that lives as long as its ScratchDir, whole files as strings, and bases to
// work on, either generated or unpacked from installed example genomes. The unpacking functions
// run zcat through the shell and throw on failure; the chromosome one also reads its result back
// with fastaBases() to see that enough bases arrived.
ScratchDir::ScratchDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the real name over the X's in pattern, so pattern is the folder's path from
    // here on.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder " + pattern + ": " + std::strerror(errno));
    dir = pattern;
}

ScratchDir::~ScratchDir() {
    // Being set is enough, even to an empty value.
    if (std::getenv("QUORLEN_KEEP_TEST_DIRS") != nullptr)
        return;
    std::error_code ignored; // a folder left behind must not end the test run
    std::filesystem::remove_all(dir, ignored);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The search goes on behind the whole match, so "AA" occurs twice in "AAAA", not three times. part
// must not be empty, or the search would never move on.
int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::string reverseComplement(const std::string& bases) {
    return NucleoString(bases).getPalindrome().toString();
}

std::string randomBases(std::size_t length, unsigned seed) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        // Unsigned arithmetic wraps without error, and the base comes from bits 16 and 17, as the
        // lowest bits of such a generator repeat quickly. Seed 0 becomes 12345, whose bits 16 and
        // 17 are 0, so the first base is A.
        seed = seed * 1103515245u + 12345u;
        text += "ACGT"[(seed >> 16) & 3];
    }
    return text;
}

void unpackLambda(const std::string& path) {
    const std::string lambda = "/usr/share/doc/bowtie2/examples/reference/lambda_virus.fa.gz";
    CommandResult unpacked = runShellCommand("zcat " + shellQuote(lambda) + " > " + shellQuote(path), "zcat");
    if (!unpacked.ok())
        throw std::runtime_error("cannot unpack " + lambda + " to " + path + ": " + unpacked.failure);
}

void unpackChromosome20Start(const std::string& path, int bases) {
    const std::string chromosome = "/usr/share/doc/vt/examples/ref/20.fa.gz";
    // One heading line plus the bases rounded up to lines of 60: 60 bases need 2 lines, 61 need 3.
    const int lines = 1 + (bases + 59) / 60;
    // head ends the pipe early: its status is the pipe's, so a missing file shows as a short result.
    CommandResult unpacked = runShellCommand("zcat " + shellQuote(chromosome) + " | head -n " +
                                                 std::to_string(lines) + " > " + shellQuote(path),
                                             "zcat | head");
    // Whole lines can bring up to 59 bases too many, so only a shortfall counts as a failure.
    if (!unpacked.ok() || static_cast<int>(fastaBases(path).size()) < bases)
        throw std::runtime_error("cannot unpack " + std::to_string(bases) + " bases of " + chromosome +
                                 " to " + path + ": " + unpacked.failure);
}

std::string fastaBases(const std::string& path) {
    fastaLoader loader;
    loader.loadFastaFile(path, -1, -1);
    return loader.getSequence();
}

char transitionOf(char base) {
    switch (base) {
    case 'A':
        return 'G';
    case 'G':
        return 'A';
    case 'C':
        return 'T';
    // T lands here, and so does anything else, lower-case letters and N included.
    default:
        return 'C';
    }
}
