// quorlen-cli's result tables as the end-to-end tests read them.
#include "support/result_tables.h"

#include <sstream>

// A table is its title, a line of stars, the heading, a rule and a blank line, then its rows up to a rule.
std::vector<std::string> tableRows(const std::string& output, const std::string& title) {
    std::vector<std::string> rows;
    std::string::size_type at = output.find("\n" + title + "\n");
    if (at == std::string::npos)
        return rows;
    std::istringstream lines(output.substr(at + title.size() + 2));
    std::string line;
    for (int head = 0; head < 4 && std::getline(lines, line); ++head) {
    }
    while (std::getline(lines, line) && line != "-----------------------")
        rows.push_back(line);
    return rows;
}

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    return fields;
}

std::vector<std::string> columnsOf(const std::string& row) {
    std::vector<std::string> columns;
    std::istringstream in(row);
    for (std::string column; std::getline(in, column, '\t');)
        columns.push_back(column);
    return columns;
}
