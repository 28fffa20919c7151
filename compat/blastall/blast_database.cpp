// Finds the BLAST database a search names and indexes a FASTA file when its index is missing or stale.
#include "compat/blastall/blast_database.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "compat/blastall/blast_commands.h"
#include "core/config/file_lock.h"
#include "core/pipeline/shell_command.h"

namespace fs = std::filesystem;

namespace {

// Beside the database while one process indexes it.
const char* const DATABASE_LOCK_SUFFIX = ".lock";

std::optional<fs::file_time_type> modified(const fs::path& path) {
    std::error_code failure;
    if (!fs::is_regular_file(path, failure))
        return std::nullopt;
    fs::file_time_type time = fs::last_write_time(path, failure);
    if (failure)
        return std::nullopt;
    return time;
}

// When the index was written: the alias file's time, or the oldest of the three volume files.
std::optional<fs::file_time_type> indexTime(const std::string& database) {
    if (auto alias = modified(database + ".nal"))
        return alias;
    std::optional<fs::file_time_type> oldest;
    for (const char* suffix : {".nin", ".nsq", ".nhr"}) {
        auto time = modified(database + suffix);
        if (!time)
            return std::nullopt;
        oldest = oldest ? std::min(*oldest, *time) : *time;
    }
    return oldest;
}

} // namespace

DatabaseState inspectDatabase(const std::string& database) {
    auto fasta = modified(database);
    auto index = indexTime(database);
    if (fasta && (!index || *fasta > *index))
        return DatabaseState::needsIndex;
    return index ? DatabaseState::ready : DatabaseState::missing;
}

namespace {

// Indexes the database when it needs an index, as it is now.
bool indexWhenNeeded(const std::string& database, std::string& error) {
    switch (inspectDatabase(database)) {
    case DatabaseState::ready:
        return true;
    case DatabaseState::missing:
        error = "database '" + database + "' not found: no such FASTA file and no BLAST index files (" +
                database + ".nin/.nsq/.nhr or " + database + ".nal)";
        return false;
    case DatabaseState::needsIndex:
        break;
    }
    if (fs::path(database).filename().string().find(' ') != std::string::npos) {
        error = "cannot index database '" + database + "': makeblastdb takes no blank in a database name";
        return false;
    }
    CommandResult result = runCommand(makeblastdbCommand(database), "makeblastdb");
    if (!result.ok()) {
        error = result.failure + " while indexing database '" + database + "'";
        return false;
    }
    return true;
}

} // namespace

bool prepareDatabase(const std::string& database, std::string& error) {
    if (inspectDatabase(database) != DatabaseState::needsIndex)
        return indexWhenNeeded(database, error);
    // Runs side by side (a batch of SNPs) must not index one database at once: the first indexes, the
    // others wait and then find it ready. Without a lock file (a read-only folder) it cannot be indexed
    // here anyway, and makeblastdb says why.
    std::string lockError;
    const std::optional<FileLock> lock =
        FileLock::acquire(database + DATABASE_LOCK_SUFFIX, FileLock::Kind::Exclusive, true, lockError);
    return indexWhenNeeded(database, error);
}
