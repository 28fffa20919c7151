// A program's standard output and error taken write by write: each is a socket that keeps every write's
// bounds, so a test sees whether each line went out in one piece.
#pragma once

#include <string>
#include <vector>

struct RecordedWrites {
    int exitStatus = -1;
    std::vector<std::string> out;
    std::vector<std::string> err;
};

// Runs the shell command line in folder with standard input from /dev/null, to its end.
RecordedWrites recordWrites(const std::string& commandLine, const std::string& folder);
// The writes joined, as a file would hold them.
std::string joined(const std::vector<std::string>& writes);
// The writes that are not one whole line (one line end, at the end).
std::vector<std::string> writesNotOneLine(const std::vector<std::string>& writes);
