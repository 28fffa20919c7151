// The chunk memory through glibc's allocator: large blocks taken from its heap, not mapped one by one, and
// kept there when freed, so the next chunk reuses the pages the last one faulted in.
#include "core/genome/chunk_memory.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace {

std::mutex guard;
std::size_t held = 0;

#if defined(__GLIBC__)
// glibc's own thresholds, which it starts with.
const int DEFAULT_MMAP_THRESHOLD = 128 * 1024;
const int DEFAULT_TRIM_THRESHOLD = 128 * 1024;
// Larger than any block of a chunk, and within what mallopt accepts.
const int KEEP_IN_HEAP = 1 << 30;
const std::uintptr_t HUGE_PAGE = std::uintptr_t(2) << 20;

void restoreThresholds() {
    mallopt(M_TRIM_THRESHOLD, DEFAULT_TRIM_THRESHOLD);
    mallopt(M_MMAP_THRESHOLD, DEFAULT_MMAP_THRESHOLD);
}

// Marks the whole huge pages of a block for huge pages.
void adviseHugePages(void* block, std::size_t bytes) {
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    const std::uintptr_t end = (start + bytes) & ~(HUGE_PAGE - 1);
    // A system without transparent huge pages refuses: the block is then used in small pages.
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}
#endif

} // namespace

void holdChunkMemory(std::size_t bytes) {
#if defined(__GLIBC__)
    std::lock_guard<std::mutex> hold(guard);
    if (bytes <= held)
        return;
    // Grows the heap by the stretch, untouched so far: it is faulted in, in huge pages, as chunks fill it.
    void* stretch = nullptr;
    if (mallopt(M_MMAP_THRESHOLD, KEEP_IN_HEAP) != 0 && mallopt(M_TRIM_THRESHOLD, KEEP_IN_HEAP) != 0)
        stretch = std::malloc(bytes);
    if (stretch == nullptr) {
        if (held == 0)
            restoreThresholds();
        return;
    }
    adviseHugePages(stretch, bytes);
    std::free(stretch);
    held = bytes;
#else
    (void)bytes;
#endif
}

void releaseChunkMemory() {
#if defined(__GLIBC__)
    std::lock_guard<std::mutex> hold(guard);
    if (held == 0)
        return;
    restoreThresholds();
    malloc_trim(0);
    held = 0;
#endif
}
