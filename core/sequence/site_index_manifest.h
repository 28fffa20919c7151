// What the site index of a FASTA database holds: the database it was built from, its chunk files and which
// stretch of which record each chunk's texts are. Long records are cut into overlapping pieces and short ones
// packed together, so no chunk holds more than a set number of bases and building one stays within memory.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/config/source_identity.h"

// A stretch of a record, one text of a chunk's index. A match starting in [start, start + owned) belongs to
// this piece; one starting later is the next piece's, which holds it whole (pieces overlap).
struct IndexPiece {
    long record = 0;      // the record's place in the database, 0-based
    long long start = 0;  // 0-based
    long long length = 0; // bases
    long long owned = 0;  // bases from start whose matches this piece reports
};

bool operator==(const IndexPiece& a, const IndexPiece& b);

struct IndexChunk {
    std::vector<IndexPiece> pieces;
    long long fileBytes = 0; // the size of its index file, as written
    std::string contentHash; // the XXH3-64 hash of that file, as contentHashOf gives it
};

// How a database is cut: bases a chunk holds at most, and bases consecutive pieces of a record share,
// which is also the longest query a search may take.
struct ChunkLayout {
    long long bases = 250'000'000;
    long long overlap = 1000;
};

struct SiteIndexManifest {
    SourceIdentity fasta; // the database when the index was built from it
    ChunkLayout layout;
    std::vector<IndexChunk> chunks;
};

// The chunks of records of these lengths: every record in order, cut as layout says.
std::vector<IndexChunk> planChunks(const std::vector<long long>& recordLengths, const ChunkLayout& layout);
// Whether the manifest's chunks are exactly those planChunks lays out for records of these lengths. Stops at
// the first piece that differs, so a damaged layout that would cut the records into billions costs nothing.
bool describesRecords(const SiteIndexManifest& manifest, const std::vector<long long>& recordLengths);

// The text ends with a hash of the lines before it, so any edit of the file reads as damage.
std::string formatSiteIndexManifest(const SiteIndexManifest& manifest);
// Nothing when the text is not a manifest as formatSiteIndexManifest writes it.
[[nodiscard]] std::optional<SiteIndexManifest> parseSiteIndexManifest(const std::string& text);
// Whether the text is a manifest of an earlier version of the index, which this one rebuilds.
bool isEarlierSiteIndexManifest(const std::string& text);
