// quorlen-start built for a scratch installation directory: it runs the installed quorlen-desk there,
// whatever directory it is started from, and starts nothing when that directory is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "core/system/shell_command.h"
#include "support/desk_process.h"

namespace {

// Builds quorlen-start alone in a build folder of its own, configured for installDir.
std::string buildLauncherFor(const std::string& buildDir, const std::string& installDir) {
    const std::string log = buildDir + ".log";
    CommandResult built =
        runShellCommand("cmake -S " + shellQuote(QUORLEN_SOURCE_DIR) + " -B " + shellQuote(buildDir) +
                            " -DCMAKE_BUILD_TYPE=Debug -DQUORLEN_INSTALL_DIR=" + shellQuote(installDir) +
                            " > " + shellQuote(log) + " 2>&1 && cmake --build " + shellQuote(buildDir) +
                            " --target quorlen-start >> " + shellQuote(log) + " 2>&1",
                        "cmake");
    EXPECT_TRUE(built.ok()) << built.failure << "\n" << readFile(log);
    return buildDir + "/bin/quorlen-start";
}

TEST(Launcher, StartsTheInstalledDeskInItsInstallationDirectoryFromAnywhere) {
    DeskInstallation installed;
    ScratchDir scratch("launcher");
    const std::string launcher = buildLauncherFor(scratch.file("build"), installed.path());
    ASSERT_TRUE(std::filesystem::exists(launcher));

    // A directory with a quorlen-desk of its own, which must not run.
    const std::string elsewhere = scratch.file("elsewhere");
    std::filesystem::create_directory(elsewhere);
    writeFile(elsewhere + "/quorlen-desk", "#!/bin/sh\ntouch decoy-ran\n");
    std::filesystem::permissions(elsewhere + "/quorlen-desk", std::filesystem::perms::owner_all);

    {
        BackgroundProgram start(installed.display, elsewhere, launcher);
        const std::string window = installed.display.waitForWindow("--class quorlen-desk", 60);
        ASSERT_NE(window, "") << start.standardError();
        const int desk = installed.display.windowPid(window);
        EXPECT_EQ(std::filesystem::read_symlink("/proc/" + std::to_string(desk) + "/cwd").string(),
                  std::filesystem::canonical(installed.path()).string());
        EXPECT_EQ(readFile(installed.file("pio.status")), "run=no\n");
        EXPECT_FALSE(std::filesystem::exists(elsewhere + "/pio.status"));

        installed.display.requestClose(window);
        int status = -1;
        ASSERT_TRUE(start.waitForExit(20, status));
        EXPECT_EQ(status, 1);
        EXPECT_EQ(start.standardOutput(), "starting quorlen-deskargc received:1\nquorlen-desk ended");
        EXPECT_EQ(readFile(installed.file("pio.status")), "run=quit\n");
    }

    // Without its installation directory it says so and starts nothing.
    std::filesystem::rename(installed.path(), installed.path() + "-moved");
    BackgroundProgram start(installed.display, elsewhere, launcher);
    int status = -1;
    ASSERT_TRUE(start.waitForExit(20, status));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(start.standardOutput(), "starting quorlen-desk");
    EXPECT_NE(start.standardError().find("cannot enter the installation directory " + installed.path()),
              std::string::npos)
        << start.standardError();
    EXPECT_FALSE(std::filesystem::exists(elsewhere + "/decoy-ran"));
}

} // namespace
