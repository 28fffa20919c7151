// Building, checking and reading the site index files beside a database.
#include "core/genome/site_index_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "core/config/file_names.h"
#include "core/genome/chunk_builds.h"
#include "core/genome/chunk_memory.h"
#include "core/sequence/fasta_loader.h"
#include "core/sequence/fasta_records.h"
#include "core/system/atomic_write.h"
#include "core/system/mapped_file.h"
#include "core/system/source_identity.h"
#include "core/system/temp_file.h"
#include "core/text/progress_hook.h"

namespace fs = std::filesystem;

namespace {

std::string manifestPath(const std::string& fasta) {
    return fasta + fileName::SITE_INDEX_SUFFIX;
}

std::string chunkPath(const std::string& fasta, std::size_t chunk) {
    return fasta + fileName::SITE_INDEX_SUFFIX + "." + std::to_string(chunk + 1);
}

std::string lockPath(const std::string& fasta) {
    return fasta + fileName::SITE_INDEX_LOCK_SUFFIX;
}

std::string folderOf(const std::string& fasta) {
    const fs::path path(fasta);
    return path.has_parent_path() ? path.parent_path().string() : ".";
}

std::string cannotIndex(const std::string& fasta, const std::string& why) {
    return "cannot index '" + fasta + "': " + why;
}

// The first build's lock cannot be made where the database's folder cannot be written: a shared genome
// read-only to those who design with it. Its owner builds what a run needs beside it once.
std::string cannotBuildFirst(const std::string& fasta, const std::string& lockError) {
    const std::string folder = folderOf(fasta);
    if (::access(folder.c_str(), W_OK) == 0)
        return "cannot build the index of '" + fasta + "': " + lockError;
    const std::string needs = "the first run indexes a database beside it and needs to write in " + folder;
    const char* const advice =
        "index it once as the folder's owner, with one quorlen-cli run in a working "
        "folder whose settings name it (quorlen-batch --index builds this index alone)";
    return "cannot build the index of '" + fasta + "': " + needs + " (" + lockError + "); " + advice;
}

std::vector<long long> lengthsOf(const FastaRecords& records) {
    std::vector<long long> lengths;
    for (std::size_t record = 0; record < records.size(); ++record)
        lengths.push_back(records.index(static_cast<long>(record)).length);
    return lengths;
}

// What is beside a database of its index.
struct Examined {
    enum class State {
        Fresh,    // built from the database as it is, every chunk file there at its recorded size
        Restated, // so, but the database was touched or moved since: manifest holds its identity now
        Missing,  // never built
        Stale,    // to be rebuilt: reason says why
        Failed    // the database cannot be read: reason is the error
    } state = State::Failed;
    SiteIndexManifest manifest;
    std::string reason;
};

Examined stale(const std::string& reason) {
    return {Examined::State::Stale, {}, reason};
}

// The index beside the database, checked against the database as it is (its content hashed only when its
// size, times or inode differ from those recorded) and its records. The chunks' own hashes are checked as
// each is read.
Examined examine(const std::string& fasta) {
    const std::string manifestFile = manifestPath(fasta);
    std::error_code failure;
    if (!fs::exists(manifestFile, failure) && !failure)
        return {Examined::State::Missing, {}, ""};
    std::ifstream in(manifestFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in)
        return stale(manifestFile + " cannot be read");
    std::optional<SiteIndexManifest> saved = parseSiteIndexManifest(text.str());
    if (!saved)
        return stale(manifestFile + (isEarlierSiteIndexManifest(text.str())
                                         ? " was written by an earlier version of Quorlen"
                                         : " is damaged"));
    const SourceCheck source = checkSource(fasta, saved->fasta);
    if (source.state == SourceState::Unreadable)
        return {Examined::State::Failed, {}, "cannot index '" + fasta + "': " + source.error};
    if (source.state == SourceState::Changed)
        return stale(fasta + " changed since its index was built");
    std::string why;
    const std::optional<FastaRecords> records = FastaRecords::open(fasta, why);
    if (!records)
        return {Examined::State::Failed, {}, cannotIndex(fasta, why)};
    if (!describesRecords(*saved, lengthsOf(*records)))
        return stale(manifestFile + " is damaged: its chunks are not the records of " + fasta);
    for (std::size_t chunk = 0; chunk < saved->chunks.size(); ++chunk) {
        const std::string path = chunkPath(fasta, chunk);
        const auto bytes = fs::file_size(path, failure);
        if (failure)
            return stale(path + " is missing");
        if (static_cast<long long>(bytes) != saved->chunks[chunk].fileBytes)
            return stale(path + " is damaged: " + std::to_string(bytes) + " bytes, " +
                         std::to_string(saved->chunks[chunk].fileBytes) + " when it was written");
    }
    if (source.state == SourceState::Same)
        return {Examined::State::Fresh, std::move(*saved), ""};
    saved->fasta = source.now;
    return {Examined::State::Restated, std::move(*saved), ""};
}

std::string describePieces(const IndexChunk& chunk, const FastaRecords& records) {
    const IndexPiece& first = chunk.pieces.front();
    const auto name = [&records](long record) { return "'" + records.index(record).name + "'"; };
    if (chunk.pieces.size() > 1)
        return std::to_string(chunk.pieces.size()) + " records from " + name(first.record);
    return "record " + name(first.record) + ", bases " + std::to_string(first.start + 1) + " to " +
           std::to_string(first.start + first.length);
}

// Flushes a file's bytes to disk, so that a crash after its rename into place leaves the whole file there.
bool syncFile(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int reason = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        error = "cannot write the index file '" + path + "': " + std::strerror(reason);
    return synced;
}

// Flushes the folder's entries, so that the renames into it last. A file system that cannot sync a folder
// still has the files whole: nothing is lost but the renames' durability across a crash.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes the chunk's index into a temporary file beside the database, readable as the database is, synced
// to disk, and records its size and hash in chunk.
bool writeChunk(IndexChunk& chunk, const FastaRecords& records, const std::string& fasta, TempFile& file,
                std::string& error) {
    if (!file.create(fs::path(fasta).filename().string() + fileName::SITE_INDEX_TEMP_SUFFIX, error,
                     folderOf(fasta)))
        return false;
    std::vector<std::string> texts;
    for (const IndexPiece& piece : chunk.pieces) {
        texts.push_back(records.bases(piece.record, piece.start + 1, piece.start + piece.length));
        if (static_cast<long long>(texts.back().size()) != piece.length) {
            error = "cannot read the bases of '" + fasta + "'";
            return false;
        }
    }
    if (!writeChunkIndex(texts, file.path(), error))
        return false;
    std::error_code failure;
    fs::permissions(file.path(),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::others_read,
                    failure);
    std::optional<std::string> hash = contentHashOf(file.path(), error);
    if (!hash)
        return false;
    chunk.contentHash = std::move(*hash);
    chunk.fileBytes = static_cast<long long>(fs::file_size(file.path(), failure));
    if (failure) {
        error = "cannot read the index file '" + file.path() + "': " + failure.message();
        return false;
    }
    return syncFile(file.path(), error);
}

// Removes the temporary chunk files of builds of this database that were killed before their rename; only
// called under the exclusive lock, when no build of it runs.
void removeLeftovers(const std::string& fasta) {
    const std::string prefix = fs::path(fasta).filename().string() + fileName::SITE_INDEX_TEMP_SUFFIX;
    const std::size_t RANDOM_CHARACTERS = 6; // as TempFile makes them
    std::error_code failure;
    for (const fs::directory_entry& entry : fs::directory_iterator(folderOf(fasta), failure)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + RANDOM_CHARACTERS && name.rfind(prefix, 0) == 0)
            fs::remove(entry.path(), failure);
    }
}

// Writes every chunk of the manifest into its temporary file, as many at once as jobs and the machine allow.
// Each thread takes the next chunk and says so, in turn, so the progress lines come in the chunks' order. The
// first failure stops the taking: the builds under way end, the threads are joined, and the failure names
// its chunk (an exception, out of memory, is thrown again here, after a notice naming the chunk).
bool writeChunks(SiteIndexManifest& manifest, const FastaRecords& records, const std::string& fasta,
                 std::vector<TempFile>& files, int jobs, const IndexProgress& progress, std::string& error) {
    const std::size_t count = manifest.chunks.size();
    long long largest = 0;
    for (const IndexChunk& chunk : manifest.chunks) {
        long long bases = 0;
        for (const IndexPiece& piece : chunk.pieces)
            bases += piece.length;
        largest = std::max(largest, bases);
    }
    std::mutex guard;
    std::size_t next = 0;
    bool failed = false;
    std::string firstError;
    std::exception_ptr thrown;
    const auto named = [count](std::size_t chunk) {
        return "chunk " + std::to_string(chunk + 1) + " of " + std::to_string(count);
    };
    const auto buildChunks = [&] {
        for (;;) {
            std::size_t chunk = 0;
            std::string reason;
            std::exception_ptr failure;
            bool written = false;
            try {
                {
                    const std::lock_guard<std::mutex> hold(guard);
                    if (failed || next == count)
                        return;
                    chunk = next++;
                    progress("indexing " + named(chunk) + ": " +
                             describePieces(manifest.chunks[chunk], records));
                }
                // Each thread writes its own chunk's record and file: they share only what is read.
                written = writeChunk(manifest.chunks[chunk], records, fasta, files[chunk], reason);
            } catch (...) {
                failure = std::current_exception();
            }
            if (written)
                continue;
            const std::lock_guard<std::mutex> hold(guard);
            if (!failed) {
                failed = true;
                firstError = named(chunk) + ": " + reason;
                thrown = failure;
                if (failure)
                    pipelineNotice("building " + named(chunk) + " of the index of '" + fasta + "' failed");
            }
            return;
        }
    };
    const unsigned threads = machineChunkBuilds(jobs, largest, count);
    std::vector<std::thread> helpers;
    try {
        for (unsigned helper = 1; helper < threads; ++helper)
            helpers.emplace_back(buildChunks);
    } catch (const std::system_error&) {
        // Where the system allows no more threads, those started (and this one) build every chunk.
    }
    buildChunks();
    for (std::thread& helper : helpers)
        helper.join();
    if (thrown)
        std::rethrow_exception(thrown);
    if (failed)
        error = firstError;
    return !failed;
}

bool writeManifest(const std::string& fasta, const SiteIndexManifest& manifest, std::string& error) {
    if (!replaceFileContents(manifestPath(fasta), formatSiteIndexManifest(manifest), error))
        return false;
    syncFolder(folderOf(fasta));
    return true;
}

bool build(const std::string& fasta, const ChunkLayout& layout, int jobs, const IndexProgress& progress,
           std::string& error) {
    removeLeftovers(fasta);
    SiteIndexManifest manifest;
    // The identity first: a database changed while it is indexed then reads as changed on the next run.
    std::string reason;
    std::optional<SourceIdentity> identity = sourceIdentityOf(fasta, reason);
    std::optional<FastaRecords> records;
    if (identity)
        records = FastaRecords::open(fasta, reason);
    else if (const std::string problem = fastaFileProblem(fasta); !problem.empty())
        reason = problem;
    if (!records) {
        error = cannotIndex(fasta, reason);
        return false;
    }
    manifest.fasta = std::move(*identity);
    manifest.layout = layout;
    manifest.chunks = planChunks(lengthsOf(*records), layout);
    const std::size_t count = manifest.chunks.size();
    progress("building the index of where primers bind for '" + fasta + "' (" + std::to_string(count) +
             (count == 1 ? " chunk)" : " chunks)"));
    std::vector<TempFile> files(count);
    if (!writeChunks(manifest, *records, fasta, files, jobs, progress, error))
        return false;
    for (std::size_t chunk = 0; chunk < count; ++chunk)
        if (!files[chunk].renameTo(chunkPath(fasta, chunk), error))
            return false;
    // The chunks of an index built before from a longer database.
    std::error_code failure;
    for (std::size_t chunk = count; fs::remove(chunkPath(fasta, chunk), failure); ++chunk) {
    }
    return writeManifest(fasta, manifest, error);
}

} // namespace

bool SiteIndexStore::open(const std::string& fasta, const IndexProgress& progress, std::string& error,
                          const ChunkLayout& layout, int buildJobs) {
    database = fasta;
    // Read under a shared lock; built under an exclusive one, checked again once it is held, since another
    // process may have built it meanwhile. A database in a folder no one may write to has an index no one can
    // rebuild: it is read without the lock.
    std::string lockError;
    lock = FileLock::acquire(lockPath(fasta), FileLock::Kind::Shared, true, lockError);
    Examined found = examine(fasta);
    if (found.state == Examined::State::Fresh) {
        held = std::move(found.manifest);
        return true;
    }
    lock.reset();
    lock = FileLock::acquire(lockPath(fasta), FileLock::Kind::Exclusive, true, lockError);
    if (lock)
        found = examine(fasta);
    using State = Examined::State;
    if (found.state == State::Failed) {
        error = found.reason;
        return false;
    }
    if (found.state == State::Fresh || found.state == State::Restated) {
        std::string writeError;
        if (found.state == State::Restated && (!lock || !writeManifest(fasta, found.manifest, writeError)))
            pipelineNotice("the record of what the index of " + fasta +
                           " was built from cannot be updated (" + (lock ? writeError : lockError) +
                           "): the database is hashed again on each run");
        held = std::move(found.manifest);
        return true;
    }
    // A stale index's failure says why it was to be rebuilt; a first build's errors name the file already.
    const bool stale = found.state == State::Stale;
    const std::string cannot = stale ? found.reason + " and its index cannot be rebuilt: " : "";
    if (!lock) {
        error = stale ? cannot + lockError : cannotBuildFirst(fasta, lockError);
        return false;
    }
    if (stale)
        pipelineNotice(found.reason + ": rebuilding the index");
    std::string buildError;
    if (!build(fasta, layout, buildJobs, progress, buildError)) {
        error = cannot + buildError;
        return false;
    }
    found = examine(fasta);
    if (found.state != State::Fresh) {
        error = "the index of '" + fasta + "' does not read back as it was written";
        return false;
    }
    held = std::move(found.manifest);
    return true;
}

bool SiteIndexStore::repairChunk(std::size_t chunk, std::string& error) const {
    const std::string path = chunkPath(database, chunk);
    pipelineNotice(path + " is damaged (its bytes are not those written): rebuilding it");
    const std::string cannot = path + " is damaged and cannot be rebuilt: ";
    std::string reason;
    // Kept until the store closes: a shared lock taken again could wait on a process that rebuilds all.
    lock.reset();
    lock = FileLock::acquire(lockPath(database), FileLock::Kind::Exclusive, true, reason);
    if (!lock) {
        error = cannot + reason;
        return false;
    }
    const SourceCheck source = checkSource(database, held.fasta);
    if (source.state != SourceState::Same && source.state != SourceState::Restated) {
        error = cannot + (source.state == SourceState::Changed ? database + " changed while it was searched"
                                                               : source.error);
        return false;
    }
    // Another process may have rebuilt it meanwhile; a chunk is built the same from the same bases.
    std::optional<std::string> onDisk = contentHashOf(path, reason);
    if (onDisk && *onDisk == held.chunks[chunk].contentHash)
        return true;
    std::optional<FastaRecords> records = FastaRecords::open(database);
    if (!records) {
        error = cannot + "cannot read '" + database + "' as FASTA";
        return false;
    }
    IndexChunk rebuilt = held.chunks[chunk];
    TempFile file;
    if (!writeChunk(rebuilt, *records, database, file, reason) || !file.renameTo(path, reason)) {
        error = cannot + reason;
        return false;
    }
    // Only the file's record: callers hold the chunk's pieces.
    held.chunks[chunk].fileBytes = rebuilt.fileBytes;
    held.chunks[chunk].contentHash = std::move(rebuilt.contentHash);
    if (source.state == SourceState::Restated)
        held.fasta = source.now;
    if (!writeManifest(database, held, reason)) {
        error = cannot + reason;
        return false;
    }
    return true;
}

namespace {

// The chunk read last, by its file's identity: another process may have rebuilt the index since.
struct KeptChunk {
    std::string path;
    struct stat file {};
    std::shared_ptr<const ChunkIndex> index;
};

std::mutex keptChunkGuard;
// Never destroyed: the index's library keeps statics of its own that may be gone by the time this one's
// destructor would run at exit.
KeptChunk& keptChunk = *new KeptChunk();

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Room for the largest chunk of an index: its blocks grow as they are read, and a grown block leaves its
// old place free for smaller ones, so reading takes about twice what the chunk keeps.
std::size_t chunkReadingBytes(const SiteIndexManifest& manifest) {
    long long largest = 0;
    for (const IndexChunk& chunk : manifest.chunks)
        largest = std::max(largest, chunk.fileBytes);
    return static_cast<std::size_t>(2 * largest);
}

// What a chunk file is against its record. Its bytes are mapped whole, at once, hashed and then taken into
// the index from where the system keeps them: read into memory of their own, or read twice, they would cost
// the index's own reading several times the hash. A chunk is only ever replaced by a rename, which leaves a
// mapping on the file it had.
enum class ChunkState { AsRecorded, Damaged, Unreadable };

ChunkState mapChunk(const std::string& path, const IndexChunk& chunk,
                    std::shared_ptr<const MappedFile>& bytes, std::string& error) {
    std::error_code failure;
    if (!fs::exists(path, failure) && !failure)
        return ChunkState::Damaged;
    bytes = MappedFile::open(path, true);
    if (!bytes) {
        error = "cannot read the index file '" + path + "'";
        return ChunkState::Unreadable;
    }
    if (static_cast<long long>(bytes->bytes().size()) != chunk.fileBytes)
        return ChunkState::Damaged;
    // On one thread: threads hashing beside it cost the index's reading more than they save.
    ContentHasher hasher;
    hasher.add(bytes->bytes().data(), bytes->bytes().size());
    return hasher.hex() == chunk.contentHash ? ChunkState::AsRecorded : ChunkState::Damaged;
}

} // namespace

std::shared_ptr<const ChunkIndex> SiteIndexStore::readChunk(std::size_t chunk, std::string& error) const {
    const std::string path = chunkPath(database, chunk);
    struct stat file {};
    bool stated = ::stat(path.c_str(), &file) == 0;
    std::lock_guard<std::mutex> hold(keptChunkGuard);
    if (stated && keptChunk.index && keptChunk.path == path && sameFile(keptChunk.file, file))
        return keptChunk.index;
    keptChunk = KeptChunk();
    holdChunkMemory(chunkReadingBytes(held));
    std::shared_ptr<const MappedFile> bytes;
    ChunkState state = mapChunk(path, held.chunks[chunk], bytes, error);
    if (state == ChunkState::Damaged) {
        bytes.reset();
        if (!repairChunk(chunk, error))
            return nullptr;
        stated = ::stat(path.c_str(), &file) == 0;
        state = mapChunk(path, held.chunks[chunk], bytes, error);
        if (state == ChunkState::Damaged)
            error = "the index file '" + path + "' does not read back as it was written";
    }
    if (state != ChunkState::AsRecorded)
        return nullptr;
    auto index = std::make_shared<ChunkIndex>();
    if (!index->load(bytes->bytes(), path, error))
        return nullptr;
    if (stated)
        keptChunk = KeptChunk{path, file, index};
    return index;
}

void SiteIndexStore::forgetKeptChunk() {
    std::lock_guard<std::mutex> hold(keptChunkGuard);
    keptChunk = KeptChunk();
    releaseChunkMemory();
}
