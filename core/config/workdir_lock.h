// One Quorlen run a working folder at a time: runs share the folder's temporary files and exports, so a run
// holds the folder's lock while it writes them, and a second run is refused at once and told which run holds
// it. The system drops the lock when its holder ends, however it ends.
#pragma once

#include <optional>
#include <string>

#include "core/system/file_lock.h"

// Locks folder's run lock (fileName::RUN_LOCK) for program, e.g. "quorlen-cli", without waiting, and records
// "program pid" in it. The programs the holder starts do not inherit it, but a process it forks while holding
// it shares it: take it after such a fork. Nothing when another run holds the folder, with error saying
// which (heldFolderMessage), or when the lock file cannot be made or written, with error naming it and why.
[[nodiscard]] std::optional<FileLock> lockWorkingFolder(const std::string& program, std::string& error,
                                                        const std::string& folder = ".");

// What a refused run says, from the holder's record ("quorlen-cli 4242"); a record that does not read names
// no program.
std::string heldFolderMessage(const std::string& record);
