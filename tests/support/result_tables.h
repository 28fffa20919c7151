// quorlen-cli's result tables as the end-to-end tests read them.
#pragma once

#include <string>
#include <vector>

// The rows of one result table of the program's output.
std::vector<std::string> tableRows(const std::string& output, const std::string& title);
// The tab-separated columns of a table row (or of a TSV line).
std::vector<std::string> columnsOf(const std::string& row);
// The tab-separated fields of a line, empty ones included, a trailing one too: quorlen-batch's tables.
std::vector<std::string> fieldsOf(const std::string& line);
