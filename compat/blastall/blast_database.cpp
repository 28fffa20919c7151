// Finds the BLAST database a search names and indexes a FASTA file when its index is missing or was built
// from another content of the file.
#include "compat/blastall/blast_database.h"

#include <filesystem>
#include <optional>
#include <unistd.h>

#include "compat/blastall/blast_commands.h"
#include "core/config/atomic_write.h"
#include "core/config/file_lock.h"
#include "core/config/file_names.h"
#include "core/config/file_text.h"
#include "core/config/source_identity.h"
#include "core/pipeline/shell_command.h"
#include "core/sequence/fasta_loader.h"

namespace fs = std::filesystem;

namespace {

bool isFile(const std::string& path) {
    std::error_code failure;
    return fs::is_regular_file(path, failure);
}

// makeblastdb's index: the alias file, or the three volume files.
bool hasIndexFiles(const std::string& database) {
    return isFile(database + ".nal") ||
           (isFile(database + ".nin") && isFile(database + ".nsq") && isFile(database + ".nhr"));
}

// Whether the FASTA file was written after its index (the oldest of the index files): all an index without
// a record can be judged by.
bool newerThanIndex(const std::string& database) {
    std::error_code failure;
    const fs::file_time_type fasta = fs::last_write_time(database, failure);
    for (const char* suffix : {".nal", ".nin", ".nsq", ".nhr"}) {
        std::error_code missing;
        const fs::file_time_type indexed = fs::last_write_time(database + suffix, missing);
        if (!missing && !failure && fasta > indexed)
            return true;
    }
    return false;
}

std::string recordPath(const std::string& database) {
    return database + fileName::BLAST_DATABASE_SOURCE_SUFFIX;
}

std::optional<SourceIdentity> recordedSource(const std::string& database) {
    std::string text = fileText(recordPath(database));
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return parseSourceIdentity(text);
}

enum class DatabaseState {
    missing,    // neither a FASTA file nor BLAST index files
    unreadable, // a FASTA file that cannot be read
    needsIndex, // a FASTA file whose index is missing or was built from another content
    unrecorded, // a FASTA file with index files but no record of what they were built from
    ready,      // index files alone, or built from the FASTA file as it is now
};

struct DatabaseCheck {
    DatabaseState state = DatabaseState::missing;
    std::string stale;  // why an existing index is rebuilt, for the user
    SourceCheck source; // the FASTA file as it is now, when it was checked against its record
};

DatabaseCheck inspectDatabase(const std::string& database) {
    DatabaseCheck check;
    const bool indexed = hasIndexFiles(database);
    if (!isFile(database)) {
        check.state = indexed ? DatabaseState::ready : DatabaseState::missing;
        return check;
    }
    check.state = DatabaseState::needsIndex;
    if (!indexed)
        return check;
    const std::optional<SourceIdentity> recorded = recordedSource(database);
    if (!recorded) {
        check.state = DatabaseState::unrecorded;
        check.stale = database + " holds no record of the FASTA file its BLAST database was built from";
        return check;
    }
    check.source = checkSource(database, *recorded);
    switch (check.source.state) {
    case SourceState::Same:
    case SourceState::Restated:
        check.state = DatabaseState::ready;
        break;
    case SourceState::Changed:
        check.stale = database + " changed since its index was built";
        break;
    case SourceState::Unreadable:
        check.state = DatabaseState::unreadable;
        break;
    }
    return check;
}

bool saveRecord(const std::string& database, const SourceIdentity& source, std::string& error) {
    return replaceFileContents(recordPath(database), formatSourceIdentity(source) + "\n", error);
}

// A touch or a move: the index stays, its record takes the file's new size, times and inode, so the next
// search need not hash the file again. Where it cannot be written the search goes on all the same.
void updateRecord(const std::string& database, const DatabaseCheck& check, const DatabaseNotice& notice) {
    std::string error;
    if (check.source.state == SourceState::Restated && !saveRecord(database, check.source.now, error))
        notice("warning: " + error + "; " + database + " is hashed again on its next search");
}

std::string folderOf(const std::string& database) {
    const fs::path folder = fs::path(database).parent_path();
    return folder.empty() ? "." : folder.string();
}

// Indexes the FASTA file under the lock. Its hash is taken before makeblastdb reads it: should the file
// change meanwhile, its times differ from those recorded and the next search hashes it again.
bool index(const std::string& database, const DatabaseNotice& notice, std::string& error) {
    if (fs::path(database).filename().string().find(' ') != std::string::npos) {
        error = "cannot index database '" + database + "': makeblastdb takes no blank in a database name";
        return false;
    }
    // makeblastdb would say only that it failed.
    if (const std::string problem = fastaFileProblem(database); !problem.empty()) {
        error = "cannot index database '" + database + "': " + problem;
        return false;
    }
    std::string reason;
    const std::optional<SourceIdentity> source = sourceIdentityOf(database, reason);
    if (!source) {
        error = "cannot index database '" + database + "': " + reason;
        return false;
    }
    // Gone before makeblastdb starts, so an index it leaves half rewritten is never taken as recorded.
    std::error_code failure;
    fs::remove(recordPath(database), failure);
    CommandResult result = runCommand(makeblastdbCommand(database), "makeblastdb");
    if (!result.ok()) {
        error = result.failure + " while indexing database '" + database + "'";
        return false;
    }
    if (!saveRecord(database, *source, reason))
        notice("warning: " + reason + "; the BLAST database of " + database +
               " is rebuilt on its next search");
    return true;
}

} // namespace

bool prepareDatabase(const std::string& database, const DatabaseNotice& notice, std::string& error) {
    const std::string folder = folderOf(database);
    const bool writable = ::access(folder.c_str(), W_OK) == 0;
    // Runs side by side (a batch of SNPs) must not check and index one database at once: the first
    // indexes, the others wait and then find it ready. Without a lock file it is checked all the same.
    std::optional<FileLock> lock;
    std::string lockError;
    if (writable && isFile(database))
        lock = FileLock::acquire(database + fileName::BLAST_DATABASE_LOCK_SUFFIX, FileLock::Kind::Exclusive,
                                 true, lockError);
    const DatabaseCheck check = inspectDatabase(database);
    switch (check.state) {
    case DatabaseState::ready:
        if (writable)
            updateRecord(database, check, notice);
        return true;
    case DatabaseState::missing:
        error = "database '" + database + "' not found: no such FASTA file and no BLAST index files (" +
                database + ".nin/.nsq/.nhr or " + database + ".nal)";
        return false;
    case DatabaseState::unreadable:
        error = "cannot check database '" + database + "': " + check.source.error;
        return false;
    case DatabaseState::unrecorded:
        // An index of an older version or of the user's own makeblastdb run. Where it cannot be rebuilt
        // (a shared read-only database) it is taken as it is unless the FASTA file is newer, and the user
        // told so.
        if (!writable && newerThanIndex(database)) {
            error = database + " is newer than its BLAST database, which cannot be rebuilt: " + folder +
                    " cannot be written";
            return false;
        }
        if (!writable) {
            notice("warning: " + database + " holds no record of the FASTA file its BLAST database was " +
                   "built from, and none can be made in " + folder + ": the database is searched as it is");
            return true;
        }
        break;
    case DatabaseState::needsIndex:
        break;
    }
    if (!writable && check.stale.empty()) {
        // A shared genome's folder is often read-only to those who run designs: its owner indexes it once.
        const char* const advice =
            "index it once as the folder's owner (one quorlen-cli run, or quorlen-batch, "
            "in a working folder whose settings name it)";
        error = "cannot index database '" + database +
                "': the first search indexes a database beside it and needs to write in " + folder +
                ", which cannot be written; " + advice;
        return false;
    }
    if (!writable) {
        error = check.stale + ", and its BLAST database cannot be rebuilt: " + folder + " cannot be written";
        return false;
    }
    if (!check.stale.empty())
        notice(check.stale + ": rebuilding its BLAST database");
    return index(database, notice, error);
}
