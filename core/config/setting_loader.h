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
    // Arguments of the last loadArgs that must stop a run: values meant as negative numbers.
    std::vector<std::string> argumentErrors;
    // What pd_loadSetting changed or doubts in the values, one line each.
    std::vector<std::string> valueWarnings;
};

// The settings of the running program.
extern settingLoader cio;

// Loads "quorlen.conf" from the working directory into cio, applies the command line, then tidies the values
// (setting_values.h), keeping the warnings in cio.valueWarnings.
void pd_loadSetting(int argc, char** argv);

// A yes/no setting is on only for the exact value "YES".
bool settingIsOn(const std::string& key);
