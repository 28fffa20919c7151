// Scratch folders and whole-file reads and writes shared by the tests.
#pragma once

#include <cstddef>
#include <string>

// A fresh folder for one test's files, removed with them unless QUORLEN_KEEP_TEST_DIRS is set.
class ScratchDir {
public:
    // Makes "<temporary directory>/<prefix>-XXXXXX"; throws when it cannot.
    explicit ScratchDir(const std::string& prefix);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return dir; }
    std::string file(const std::string& relative) const { return dir + "/" + relative; }

private:
    std::string dir;
};

// The file's bytes, for comparing what a program wrote; empty when it cannot be read.
std::string readFile(const std::string& path);
// Replaces the file's contents with text, byte for byte, to lay out a test's input.
void writeFile(const std::string& path, const std::string& text);
// How often part occurs in text, one occurrence after another: log lines of a program run.
int occurrences(const std::string& text, const std::string& part);
// The reverse complement, to find a minus-strand primer in the template.
std::string reverseComplement(const std::string& bases);
// length bases drawn from a seeded generator, the same for the same seed: a stretch of genome without
// repeats.
std::string randomBases(std::size_t length, unsigned seed);
// Unpacks phage lambda (Debian's bowtie2-examples), the small real genome of the end-to-end tests, to
// path; throws when it cannot.
void unpackLambda(const std::string& path);
// Unpacks the first lines of human chromosome 20 (GRCh37, Debian's vt-examples: 60 bases a line, the first
// 60,000 bases N) to path, enough for the given number of bases; throws when it cannot.
void unpackChromosome20Start(const std::string& path, int bases);
// The bases of a one-record FASTA file, all sequence lines joined.
std::string fastaBases(const std::string& path);

// The base's transition partner (A and G, C and T): the allele a SNP most often has beside it.
char transitionOf(char base);
