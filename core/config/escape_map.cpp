// Backslash escapes: the escape map and the function that undoes escapes.
#include "core/config/escape_map.h"

advMap<std::string, std::string> ESCMAP("");

void initAdvMap() {
    ESCMAP.setVal("n", "\n");
    ESCMAP.setVal("t", "\t");
    ESCMAP.setVal("r", "\r");
    ESCMAP.setVal("\"", "\"");
    ESCMAP.setVal("\\", "\\");
    // An escaped comma stands for a semicolon.
    ESCMAP.setVal(",", ";");
}

std::string evalEscapedString(std::string text, bool stripQuotes) {
    if (ESCMAP.empty())
        initAdvMap();
    if (stripQuotes) {
        // Each end on its own: a lone quote at either end goes too.
        if (!text.empty() && text.back() == '"')
            text.pop_back();
        if (!text.empty() && text.front() == '"')
            text.erase(0, 1);
    }
    std::string result;
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size())
            result += ESCMAP[std::string(1, text[++i])];
        else
            result += text[i];
    }
    return result;
}
