// The site index of a FASTA database, kept in files beside it: built on first use and whenever the database
// changed or a file of the index is damaged, written under a lock into temporary files synced and renamed
// into place, so parallel runs build it once and never read half of it; then read chunk by chunk, each
// checked against the hash recorded of it before the index's library reads it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/genome/site_index.h"
#include "core/genome/site_index_manifest.h"
#include "core/system/file_lock.h"

// Takes one line saying what the building does: which database, then each chunk.
using IndexProgress = std::function<void(const std::string& line)>;

class SiteIndexStore {
public:
    // Opens the index of the database at fasta, building it first (cut as layout says) when it is missing,
    // was built from another content of the file, is of an earlier version or damaged (each said in a
    // notice); a file only touched or moved since has its record updated. Other processes cannot rebuild it
    // while it is open. False, with error naming the file, when the database cannot be read as FASTA of one
    // line length a record or the index cannot be written or read, or a chunk (named) cannot be built. A
    // build makes buildJobs chunks at once at most (0: as many as the cores and the available memory allow),
    // each told by progress as it starts, in the chunks' order; the files are the same whatever their number.
    // Out of memory in a chunk's build throws std::bad_alloc, once every build under way has ended.
    [[nodiscard]] bool open(const std::string& fasta, const IndexProgress& progress, std::string& error,
                            const ChunkLayout& layout = ChunkLayout(), int buildJobs = 0);

    const SiteIndexManifest& manifest() const { return held; }
    // Chunk (0-based) of the open index, read or, when it is the chunk this process read last and kept, as
    // kept; the one read is kept in its place, so a window's repeat search and the binding-site search after
    // it read a chunk once. A chunk whose bytes are not those recorded is rebuilt first (said in a notice),
    // and the index then stays locked against other processes until this one closes. Null, with error naming
    // the file, when it cannot be read or rebuilt. A reader drops its last chunk before asking for the next,
    // so only one is held at a time.
    [[nodiscard]] std::shared_ptr<const ChunkIndex> readChunk(std::size_t chunk, std::string& error) const;
    // Lets go of the chunk kept.
    static void forgetKeptChunk();

private:
    // Rebuilds a damaged chunk's file and its record under the exclusive lock.
    bool repairChunk(std::size_t chunk, std::string& error) const;

    std::string database;
    // A repair changes a chunk's record and the lock, never the pieces callers read.
    mutable SiteIndexManifest held;
    mutable std::optional<FileLock> lock;
};
