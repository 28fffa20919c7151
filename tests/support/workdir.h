// A throw-away Quorlen working directory on phage lambda, for end-to-end tests with the real tools.
#pragma once

#include <string>

#include "support/scratch.h"

struct ProgramRun {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

class TempWorkdir {
public:
    // Lays out the working directory with the shipped settings, the built programs and lambda as both
    // contig and BLAST database ("db/lambda.fa", SNP at 20000).
    TempWorkdir();
    TempWorkdir(const TempWorkdir&) = delete;
    TempWorkdir& operator=(const TempWorkdir&) = delete;

    const std::string& path() const { return scratch.path(); }
    std::string file(const std::string& relative) const { return scratch.file(relative); }
    // Changes one key of the working directory's quorlen.conf (or of another key/value file).
    void setSetting(const std::string& key, const std::string& value,
                    const std::string& file = "quorlen.conf");
    void writeFile(const std::string& relative, const std::string& text) const;
    std::string readFile(const std::string& relative) const;
    // Sets the BLAST command to a wrapper around the shipped one that first runs shellCode (e.g. "exit 3")
    // in the search for where the primers bind, told apart by the "-W 7" of CORE_PCR_SEARCH OPTIONS; the
    // scoring searches run as shipped; that search is then BLAST's, not the index's. Called again, it changes
    // the wrapper but not the settings.
    void wrapBindingSiteSearch(const std::string& shellCode);
    // Runs a shell command line inside the working directory.
    ProgramRun run(const std::string& commandLine) const;
    // The contig's bases, all lines joined.
    std::string contig() const;

private:
    ScratchDir scratch;
};
