// settings_table QUORLEN_CONF: writes the Markdown table of every setting key, with its value in the given
// (shipped) settings file, to standard output; docs/settings.md holds it (scripts/check-settings-doc.sh).
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "core/config/config_io.h"
#include "core/config/settings_table.h"
#include "core/text/line_streams.h"

int main(int argc, char** argv) {
    writeWholeLines();
    if (argc != 2) {
        std::cerr << "usage: settings_table QUORLEN_CONF\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "settings_table: cannot read the settings file " << argv[1] << "\n";
        return 1;
    }
    configIO<std::string, std::string> shipped("", argv[1]);
    shipped.loadStream(in, false);
    std::cout << settingsTableMarkdown(std::map<std::string, std::string>(shipped.begin(), shipped.end()));
    return 0;
}
