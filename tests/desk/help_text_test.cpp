// The Help dialog's text names the build's installation folder and the documentation a reader will find.
#include "desk/help_text.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(HelpText, NamesTheInstallationFolderAndTheDocumentationThatIsThere) {
    // present lists the paths that exist for a case, folders with a closing slash. In the last
    // case the installation folder has no README.md and is reported as not installed yet; in the
    // second neither README.md nor docs/ exists under the source folder, so the tree counts as
    // absent.
    const struct {
        std::set<std::string> present;
        const char* installed;
        const char* source;
    } cases[] = {
        {{"/opt/q/README.md", "/src/quorlen/README.md", "/src/quorlen/docs/"},
         "Installation folder: /opt/q\n  documentation: README.md there\n",
         "Source tree: /src/quorlen\n  documentation: README.md and docs/ there\n"},
        {{"/opt/q/README.md", "/opt/q/share/doc/quorlen/"},
         "Installation folder: /opt/q\n  documentation: README.md and share/doc/quorlen/ there\n",
         "Source tree: /src/quorlen\n  (not on this computer)\n"},
        {{"/src/quorlen/docs/"},
         "Installation folder: /opt/q\n  (nothing installed there yet: cmake --install puts the programs "
         "there)\n",
         "Source tree: /src/quorlen\n  documentation: docs/ there\n"},
    };
    for (const auto& c : cases) {
        // The lookup is passed in as a function, so the cases decide what exists and the real disk
        // plays no part.
        const std::string text = helpText("/opt/q", "/src/quorlen",
                                          [&](const std::string& path) { return c.present.count(path) > 0; });
        EXPECT_NE(text.find(c.installed), std::string::npos) << text;
        EXPECT_NE(text.find(c.source), std::string::npos) << text;
        // The explanation of the settings does not depend on which folders were found, so it is
        // expected in every case.
        EXPECT_NE(text.find("Margin: the bases on each side of the SNP"), std::string::npos) << text;
    }
    // A folder written with its closing slash is not doubled.
    EXPECT_NE(helpText("/opt/q/", "/src", [](const std::string& path) { return path == "/opt/q/README.md"; })
                  .find("documentation: README.md there"),
              std::string::npos);
}

} // namespace
