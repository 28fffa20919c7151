// How many chunks of a site index are built side by side: each build holds its chunk's texts, suffix array
// and two FM indexes at once, so the machine's available memory limits them as much as its cores.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Bytes a chunk's build takes at its most, a base of the chunk.
inline constexpr long long CHUNK_BUILD_BYTES_A_BASE = 10;

// The builds at once: requested at most (0: no limit but the cores), as many as availableBytes holds builds
// of the largest chunk (unknown: no limit), never more than the chunks and never fewer than one.
unsigned chunkBuildsAtOnce(int requested, unsigned cores, std::optional<long long> availableBytes,
                           long long largestChunkBases, std::size_t chunks);

// The memory the system can give without swapping (MemAvailable) in the text of /proc/meminfo, in bytes;
// nothing when the line is not there.
std::optional<long long> availableMemoryOf(const std::string& meminfo);

// chunkBuildsAtOnce with the cores this process may run on and the available memory now.
unsigned machineChunkBuilds(int requested, long long largestChunkBases, std::size_t chunks);
