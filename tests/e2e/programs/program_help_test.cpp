// Every program answers --help with its usage and --version with the build's version, and runs nothing:
// no lock, no file, not even in an empty folder where a run would fail.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/recorded_writes.h"
#include "support/scratch.h"

namespace {

const char* const PROGRAMS[] = {"quorlen-cli",   "quorlen-batch",    "quorlen-check",      "quorlen-desk",
                                "quorlen-start", "quorlen-blastall", "quorlen-primer3-v1", "quorlen-scorer"};

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

TEST(ProgramHelp, EveryProgramAnswersHelpAndVersionAndRunsNothing) {
    for (const char* program : PROGRAMS) {
        SCOPED_TRACE(program);
        const std::string path = std::string(QUORLEN_BIN_DIR) + "/" + program;
        // Where the desktop would open its window, and after the arguments of a run that would start.
        for (const std::string& arguments : {std::string(" --help"), std::string(" -p blastn -x 1 --help")}) {
            SCOPED_TRACE(arguments);
            ScratchDir folder("program-help");
            const RecordedWrites help = recordWrites("env -u DISPLAY " + path + arguments, folder.path());
            EXPECT_EQ(help.exitStatus, 0);
            const std::string usage = joined(help.out);
            EXPECT_EQ(usage.rfind(std::string("usage: ") + program, 0), 0u) << usage;
            EXPECT_NE(usage.find("quorlen.conf"), std::string::npos) << "nothing says where the settings are";
            EXPECT_NE(usage.find("man " + std::string(program)), std::string::npos)
                << "nothing says where to read on";
            EXPECT_NE(usage.find("docs/settings.md"), std::string::npos) << usage;
            EXPECT_TRUE(help.err.empty()) << joined(help.err);
            EXPECT_TRUE(writesNotOneLine(help.out).empty()) << "a line written in pieces";
            EXPECT_TRUE(filesIn(folder.path()).empty()) << filesIn(folder.path()).front();
        }
        ScratchDir folder("program-version");
        const RecordedWrites version = recordWrites(path + " --version", folder.path());
        EXPECT_EQ(version.exitStatus, 0);
        EXPECT_EQ(joined(version.out), std::string(program) + " (Quorlen) " + QUORLEN_VERSION + "\n");
        EXPECT_TRUE(version.err.empty()) << joined(version.err);
        EXPECT_TRUE(filesIn(folder.path()).empty());
    }
}

} // namespace
