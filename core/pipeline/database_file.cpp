// The BLAST database's file from its folder and its name there, and the path given where a name goes.
#include "core/pipeline/database_file.h"

#include <filesystem>

#include "core/config/setting_keys.h"

namespace fs = std::filesystem;

// Builds the database path and explains a name that was itself given as a path. The check compares
// where the joined path and the bare name lead: folder "db" with name "db/x.fa" joins to
// "db/db/x.fa".
std::string databaseFileOf(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

std::string misplacedDatabaseFile(const std::string& folder, const std::string& name) {
    const fs::path given(name);
    std::error_code failure;
    const std::string path = databaseFileOf(folder, name);
    // A file system query that fails counts as "not there", so it never throws.
    if (!given.has_parent_path() || fs::exists(path, failure) || !fs::is_regular_file(given, failure))
        return "";
    // Compares the folders on disk, not their spelling, so "db" and "./db" match. On an error it
    // is false and the message also suggests changing the folder setting.
    const bool inTheFolder = fs::equivalent(given.parent_path(), folder, failure);
    const std::string nameKey = settingKey::BLAST_CONTIG_FILENAME,
                      folderKey = settingKey::BLAST_DATABASE_PATH;
    const std::string where = "as quorlen-cli's second value or in " + nameKey;
    return "the BLAST database file '" + name + "' (" + nameKey + ") is not in the database folder '" +
           folder + "' (" + folderKey + "): there is no " + path + "; give its name there, " +
           (inTheFolder
                ? "e.g. " + given.filename().string() + ", " + where
                : where + ", or set " + folderKey + " to its folder '" + given.parent_path().string() + "'");
}
