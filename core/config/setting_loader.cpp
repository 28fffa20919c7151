// The settings store: "quorlen.conf" plus command-line overrides.
#include "core/config/setting_loader.h"

#include <iostream>
#include <optional>

#include "core/text/text_utils.h"

settingLoader cio("CORE_SNP_CONTIG PATH,CORE_BLAST_CONTIG FILENAME,CORE_SNP_LOC");

settingLoader::settingLoader(std::string keyList)
    : configIO<std::string, std::string>("", ""), positionalKeys(str_split(keyList, ",")) {}

void settingLoader::loadArgs(int argc, char** argv, std::ostream& out) {
    out << "argc received:" << argc << "\n";
    auto store = [&](const std::string& key, const std::string& value) {
        (*this)(key) = value;
        out << "setting " << key << "=" << value << "\n";
    };
    // "-" alone names the empty key, so "no key pending" needs its own state.
    std::optional<std::string> pendingKey;
    auto nextPositional = positionalKeys.begin();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!argument.empty() && argument[0] == '-') {
            pendingKey = argument.substr(1);
        } else if (pendingKey) {
            store(*pendingKey, argument);
            pendingKey.reset();
        } else if (nextPositional != positionalKeys.end()) {
            store(*nextPositional++, argument);
        }
    }
}

void settingLoader::loadArgs(int argc, char** argv) {
    loadArgs(argc, argv, std::cout);
}

void pd_loadSetting(int argc, char** argv) {
    cio.loadFile("quorlen.conf", false);
    cio.loadArgs(argc, argv);
}

bool settingIsOn(const std::string& key) {
    return cio[key] == "YES";
}
