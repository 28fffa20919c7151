// The primers a lab already has, as quorlen-check reads them: a tab-separated list, one pair a line, under a
// header naming its columns.
#pragma once

#include <string>
#include <vector>

// One pair to check, with the probe between them when the list names one.
struct ListedPair {
    long line = 0; // in the list, from 1; 0 for a pair given on the command line
    std::string name;
    std::string left;
    std::string right;
    std::string probe;
};

// A line of the list that names no pair, and why.
struct BadCheckLine {
    long line = 0;
    std::string name;
    std::string reason;
};

struct CheckList {
    std::vector<ListedPair> pairs;
    std::vector<BadCheckLine> bad;
};

// The pairs of a list whose first line (after blank lines and lines beginning with "#") names the columns
// "name", "left", "right" and, if the list has probes, "probe", in any order and case; other columns are
// left alone. A line without a left or a right primer is bad; one without a name is named by its line. False,
// with error saying what is missing, when the header names no left or no right column.
[[nodiscard]] bool parseCheckList(const std::string& text, CheckList& list, std::string& error);

// How a pair is named to the user: its name and its line, e.g. "rs123 (line 4)".
std::string checkedPairLabel(const ListedPair& pair);
