// The settings store: "quorlen.conf" plus command-line overrides.
#include "core/config/setting_loader.h"

#include <cctype>
#include <iostream>
#include <optional>

#include "core/config/file_names.h"
#include "core/config/setting_keys.h"
#include "core/config/setting_values.h"
#include "core/text/progress_hook.h"
#include "core/text/text_utils.h"

settingLoader cio(std::string(settingKey::SNP_CONTIG_PATH) + "," + settingKey::BLAST_CONTIG_FILENAME + "," +
                  settingKey::SNP_LOC);

settingLoader::settingLoader(std::string keyList)
    : configIO<std::string, std::string>("", ""), positionalKeys(str_split(keyList, ",")) {}

void settingLoader::loadArgs(int argc, char** argv, std::ostream& out) {
    out << "argc received:" << argc << "\n";
    auto store = [&](const std::string& key, const std::string& value) {
        (*this)(key) = value;
        out << "setting " << key << "=" << value << "\n";
    };
    argumentWarnings.clear();
    argumentErrors.clear();
    auto unused = [&](const std::string& argument, const std::string& why) {
        argumentWarnings.push_back(argument + " was not used: " + why);
    };
    auto keyWithoutValue = [&](const std::string& key) { unused("-" + key, "it has no value"); };
    // "-" alone names the empty key, so "no key pending" needs its own state.
    std::optional<std::string> pendingKey;
    // Whether the argument before was a key's value: a value left over after it is most likely the rest of
    // a key with a blank that the shell split, as in -CORE_GARANTEE SIZE 100.
    bool afterPair = false;
    auto nextPositional = positionalKeys.begin();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!argument.empty() && argument[0] == '-') {
            if (pendingKey)
                keyWithoutValue(*pendingKey);
            pendingKey.reset();
            afterPair = false;
            // Meant as a negative number, it would set a key named by digits and the run would go on with
            // the configured value.
            if (argument.size() > 1 && std::isdigit(static_cast<unsigned char>(argument[1]))) {
                argumentErrors.push_back("the argument " + argument +
                                         " is not a value: an argument that begins with \"-\" names a key, "
                                         "and no position or size is negative");
                continue;
            }
            pendingKey = argument.substr(1);
        } else if (pendingKey) {
            store(*pendingKey, argument);
            pendingKey.reset();
            afterPair = true;
        } else if (nextPositional != positionalKeys.end()) {
            store(*nextPositional++, argument);
            afterPair = false;
        } else {
            unused(argument, afterPair ? "quote a key that holds a blank"
                                       : "at most " + std::to_string(positionalKeys.size()) +
                                             " values go without a key");
        }
    }
    if (pendingKey)
        keyWithoutValue(*pendingKey);
}

void settingLoader::loadArgs(int argc, char** argv) {
    loadArgs(argc, argv, runEcho());
}

void pd_loadSetting(int argc, char** argv) {
    cio.loadFile(fileName::SETTINGS, false);
    cio.loadArgs(argc, argv);
    cio.valueWarnings = tidySettingValues(cio);
}

bool settingIsOn(const std::string& key) {
    return cio[key] == "YES";
}
