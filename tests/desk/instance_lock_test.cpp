// One quorlen-desk per working directory.
#include "desk/instance_lock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch.h"

namespace {

// Moves the whole process between two scratch directories, since lockWorkingDirectory takes no
// path, and puts the old one back at the end.
TEST(InstanceLock, ASecondLockInTheSameDirectoryIsRefusedAndSaysWhere) {
    ScratchDir first("instance-lock"), second("instance-lock");
    const std::filesystem::path saved = std::filesystem::current_path();
    std::string error;
    std::filesystem::current_path(first.path());
    EXPECT_TRUE(lockWorkingDirectory(error)) << error;
    // Both calls come from one process, so a lock owned per process, as with fcntl, would not
    // refuse this one.
    EXPECT_FALSE(lockWorkingDirectory(error));
    EXPECT_NE(error.find("another quorlen-desk already runs in " + first.path()), std::string::npos) << error;
    // Another directory is free.
    std::filesystem::current_path(second.path());
    EXPECT_TRUE(lockWorkingDirectory(error)) << error;
    std::filesystem::current_path(saved);
}

} // namespace
