// The tables behind the sort, hit-bar and plot mode selectors.
#include "desk/mode_table.h"

std::vector<std::string> loadModes(modeTable& modes, const std::string& fileName) {
    modes.clear();
    modes.loadFile(fileName, false);
    std::vector<std::string> names;
    for (const auto& mode : modes)
        names.push_back(mode.first);
    return names;
}

std::string modeCommand(const modeTable& modes, const std::string& name) {
    auto found = modes.find(name);
    return found == modes.end() ? std::string() : found->second;
}
