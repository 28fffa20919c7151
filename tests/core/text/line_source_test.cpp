// Lines read as views from a block buffer: the same lines getline gives, across blocks and past one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/text/line_source.h"

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::istringstream in(text);
    LineSource source(in);
    std::vector<std::string> lines;
    for (std::string_view line; source.next(line);)
        lines.emplace_back(line);
    return lines;
}

std::vector<std::string> getlineLinesOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(LineSource, GivesWhatGetlineGives) {
    const std::string longLine(3 << 20, 'a'); // longer than a block: the buffer grows
    std::string manyLines;
    for (int i = 0; i < 200000; ++i) // about 1.4 MB: lines cross the end of a block
        manyLines += "<Hsp_num>" + std::to_string(i) + "\n";
    const std::string cases[] = {
        "",
        "\n",
        "one",
        "one\n",
        "one\ntwo",
        "\n\nthree\n\n",
        "tab\there\r\n",
        longLine + "\nshort\n" + longLine,
        manyLines,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        EXPECT_EQ(linesOf(text), getlineLinesOf(text));
    }
}

} // namespace
