// Building, checking and reading the site index files beside a database.
#include "core/sequence/site_index_store.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "core/config/atomic_write.h"
#include "core/config/file_names.h"
#include "core/config/temp_file.h"
#include "core/sequence/chunk_memory.h"
#include "core/sequence/fasta_records.h"

namespace fs = std::filesystem;

namespace {

std::string manifestPath(const std::string& fasta) {
    return fasta + fileName::SITE_INDEX_SUFFIX;
}

std::string chunkPath(const std::string& fasta, std::size_t chunk) {
    return fasta + fileName::SITE_INDEX_SUFFIX + "." + std::to_string(chunk + 1);
}

// The database's size and time now; false when it cannot be read.
bool stampOf(const std::string& fasta, SiteIndexManifest& stamp) {
    std::error_code failure;
    const auto bytes = fs::file_size(fasta, failure);
    if (failure)
        return false;
    const auto time = fs::last_write_time(fasta, failure);
    if (failure)
        return false;
    stamp.fastaBytes = static_cast<long long>(bytes);
    stamp.fastaTime = static_cast<long long>(time.time_since_epoch().count());
    return true;
}

// The manifest beside the database when it was built from the database as it is now and every chunk file
// is there as it was written.
std::optional<SiteIndexManifest> freshManifest(const std::string& fasta) {
    std::ifstream in(manifestPath(fasta), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    SiteIndexManifest now;
    std::optional<SiteIndexManifest> saved = parseSiteIndexManifest(text.str());
    if (!in || !saved || !stampOf(fasta, now) || saved->fastaBytes != now.fastaBytes ||
        saved->fastaTime != now.fastaTime)
        return std::nullopt;
    for (std::size_t chunk = 0; chunk < saved->chunks.size(); ++chunk) {
        std::error_code failure;
        const auto bytes = fs::file_size(chunkPath(fasta, chunk), failure);
        if (failure || static_cast<long long>(bytes) != saved->chunks[chunk].fileBytes)
            return std::nullopt;
    }
    return saved;
}

std::string describePieces(const IndexChunk& chunk, const FastaRecords& records) {
    const IndexPiece& first = chunk.pieces.front();
    const auto name = [&records](long record) { return "'" + records.index(record).name + "'"; };
    if (chunk.pieces.size() > 1)
        return std::to_string(chunk.pieces.size()) + " records from " + name(first.record);
    return "record " + name(first.record) + ", bases " + std::to_string(first.start + 1) + " to " +
           std::to_string(first.start + first.length);
}

// Writes the chunk's index into a temporary file beside the database, readable as the database is.
bool writeChunk(const IndexChunk& chunk, FastaRecords& records, const std::string& fasta, TempFile& file,
                std::string& error) {
    const fs::path path(fasta);
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    if (!file.create(path.filename().string() + fileName::SITE_INDEX_SUFFIX + ".tmp-", error, folder))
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
    return true;
}

bool build(const std::string& fasta, const ChunkLayout& layout, const IndexProgress& progress,
           std::string& error) {
    SiteIndexManifest manifest;
    std::optional<FastaRecords> records;
    if (stampOf(fasta, manifest))
        records = FastaRecords::open(fasta);
    if (!records) {
        error = "cannot index '" + fasta +
                "': it must be a readable FASTA file whose records each keep one " +
                "line length (the last line may be shorter)";
        return false;
    }
    std::vector<long long> lengths;
    for (std::size_t record = 0; record < records->size(); ++record)
        lengths.push_back(records->index(static_cast<long>(record)).length);
    manifest.layout = layout;
    manifest.chunks = planChunks(lengths, layout);
    const std::size_t count = manifest.chunks.size();
    progress("building the index of where primers bind for '" + fasta + "' (" + std::to_string(count) +
             (count == 1 ? " chunk)" : " chunks)"));
    std::vector<TempFile> files(count);
    for (std::size_t chunk = 0; chunk < count; ++chunk) {
        progress("indexing chunk " + std::to_string(chunk + 1) + " of " + std::to_string(count) + ": " +
                 describePieces(manifest.chunks[chunk], *records));
        if (!writeChunk(manifest.chunks[chunk], *records, fasta, files[chunk], error))
            return false;
        std::error_code failure;
        manifest.chunks[chunk].fileBytes =
            static_cast<long long>(fs::file_size(files[chunk].path(), failure));
        if (failure) {
            error = "cannot read the index file '" + files[chunk].path() + "': " + failure.message();
            return false;
        }
    }
    for (std::size_t chunk = 0; chunk < count; ++chunk)
        if (!files[chunk].renameTo(chunkPath(fasta, chunk), error))
            return false;
    // The chunks of an index built before from a longer database.
    std::error_code failure;
    for (std::size_t chunk = count; fs::remove(chunkPath(fasta, chunk), failure); ++chunk) {
    }
    return replaceFileContents(manifestPath(fasta), formatSiteIndexManifest(manifest), error);
}

} // namespace

bool SiteIndexStore::open(const std::string& fasta, const IndexProgress& progress, std::string& error,
                          const ChunkLayout& layout) {
    database = fasta;
    const std::string lockPath = fasta + fileName::SITE_INDEX_LOCK_SUFFIX;
    // Read under a shared lock; built under an exclusive one, checked again once it is held, since another
    // process may have built it meanwhile. A database in a folder no one may write to has an index no one can
    // rebuild: it is read without the lock.
    std::string lockError;
    lock = FileLock::acquire(lockPath, FileLock::Kind::Shared, true, lockError);
    std::optional<SiteIndexManifest> fresh = freshManifest(fasta);
    if (!fresh) {
        lock.reset();
        lock = FileLock::acquire(lockPath, FileLock::Kind::Exclusive, true, lockError);
        if (!lock) {
            error = "cannot build the index of '" + fasta + "': " + lockError;
            return false;
        }
        fresh = freshManifest(fasta);
        if (!fresh && !build(fasta, layout, progress, error))
            return false;
        if (!fresh)
            fresh = freshManifest(fasta);
        if (!fresh) {
            error = "the index of '" + fasta + "' does not read back as it was written";
            return false;
        }
    }
    held = std::move(*fresh);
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

} // namespace

std::shared_ptr<const ChunkIndex> SiteIndexStore::readChunk(std::size_t chunk, std::string& error) const {
    const std::string path = chunkPath(database, chunk);
    struct stat file {};
    const bool stated = ::stat(path.c_str(), &file) == 0;
    std::lock_guard<std::mutex> hold(keptChunkGuard);
    if (stated && keptChunk.index && keptChunk.path == path && sameFile(keptChunk.file, file))
        return keptChunk.index;
    keptChunk = KeptChunk();
    holdChunkMemory(chunkReadingBytes(held));
    auto index = std::make_shared<ChunkIndex>();
    if (!index->read(path, error))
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
