// Read-only file mappings through mmap.
#include "core/config/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

// Maps a regular file read-only; a null result covers a failed open, stat or mmap and a path that
// is no regular file, such as a folder. The mapping outlives the descriptor, and the destructor
// unmaps it with the last shared_ptr.
std::shared_ptr<const MappedFile> MappedFile::open(const std::string& path, bool whole) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat file {};
    void* start = nullptr;
    bool mapped = ::fstat(fd, &file) == 0 && S_ISREG(file.st_mode);
    // mmap refuses a length of 0, so an empty file keeps a null start and size 0, and the
    // destructor skips munmap.
    if (mapped && file.st_size > 0) {
        start = ::mmap(nullptr, static_cast<std::size_t>(file.st_size), PROT_READ,
                       MAP_PRIVATE | (whole ? MAP_POPULATE : 0), fd, 0);
        mapped = start != MAP_FAILED;
    }
    ::close(fd);
    if (!mapped)
        return nullptr;
    return std::shared_ptr<const MappedFile>(new MappedFile(start, static_cast<std::size_t>(file.st_size)));
}

MappedFile::~MappedFile() {
    if (size > 0)
        ::munmap(start, size);
}

void MappedFile::letGo(std::size_t offset, std::size_t length) const {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto base = reinterpret_cast<std::uintptr_t>(start);
    // With 4096-byte pages, offset 100 and length 10000 give first 4096 and end 8192 from base:
    // one page goes.
    const std::uintptr_t first = (base + offset + page - 1) & ~(page - 1);
    const std::uintptr_t end = (base + offset + length) & ~(page - 1);
    // Only whole pages inside the stretch; a refusal leaves them mapped, which changes nothing but memory.
    if (offset + length <= size && end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}
