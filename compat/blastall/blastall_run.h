// One legacy blastall run: options in, BLAST+ search, "-m 5" report out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs a blastn search for the arguments after the program name and writes the report to the -o file.
// Returns 0 on success, 2 on a bad command line and 1 when a file, makeblastdb or blastn fails; each
// failure puts one line on err.
int runBlastall(const std::vector<std::string>& args, std::ostream& err);
