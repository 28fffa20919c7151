// Memory for the site index's chunks. A chunk is hundreds of megabytes read at once: in fresh pages of 4 kB
// its reading is mostly page faults and its search mostly misses of the processor's address cache. While
// chunks are read, large blocks come from one stretch of the heap that is kept from chunk to chunk and asks
// the system for huge pages; it is given back when the search ends.
#pragma once

#include <cstddef>

// Keeps a stretch of at least bytes ready for the chunks this process reads, until released. Changes nothing
// that a caller sees but speed: where the system or the allocator does not allow it, chunks are read as
// before.
void holdChunkMemory(std::size_t bytes);
// Gives the stretch back to the system and lets large blocks be allocated as before.
void releaseChunkMemory();
