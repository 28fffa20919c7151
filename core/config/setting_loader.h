// The settings store: "quorlen.conf" plus command-line overrides.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/config/config_io.h"

class settingLoader : public configIO<std::string, std::string> {
public:
    // positionalKeys: the keys that bare command-line values fill, in order, joined by ",".
    explicit settingLoader(std::string positionalKeys);

    // Applies the command line, echoing "argc received:" and one "setting " line per value.
    void loadArgs(int argc, char** argv, std::ostream& out);
    void loadArgs(int argc, char** argv);

    std::vector<std::string> positionalKeys;
    // Arguments of the last loadArgs that set nothing, one line each, saying why.
    std::vector<std::string> argumentWarnings;
};

// The settings of the running program.
extern settingLoader cio;

// Loads "quorlen.conf" from the working directory into cio, then applies the command line.
void pd_loadSetting(int argc, char** argv);

// A yes/no setting is on only for the exact value "YES".
bool settingIsOn(const std::string& key);
