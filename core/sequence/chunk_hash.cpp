// Chunk file hashes: XXH3-64 of each block, read with pread on up to 4 threads, then of the blocks' hashes.
// Read rather than mapped: a mapping's page faults would cost more than the hash.
#include "core/sequence/chunk_hash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "core/config/source_identity.h"

namespace {

const long long BLOCK = 4LL << 20;
// Read in pieces that stay in the processor's cache while they are hashed.
const std::size_t PIECE = 256 << 10;
const unsigned MOST_THREADS = 4;

// The hash of the block at offset; empty, with reason, when it cannot be read.
std::string blockHash(int fd, long long offset, long long size, std::vector<char>& piece,
                      std::string& reason) {
    ContentHasher hasher;
    for (long long done = 0; done < size;) {
        const auto wanted =
            static_cast<std::size_t>(std::min<long long>(static_cast<long long>(PIECE), size - done));
        const ssize_t got = ::pread(fd, piece.data(), wanted, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            reason = got < 0 ? std::strerror(errno) : "it ended early";
            return "";
        }
        hasher.add(piece.data(), static_cast<std::size_t>(got));
        done += got;
    }
    return hasher.hex();
}

} // namespace

std::optional<std::string> chunkFileHash(int fd, long long size, std::string& reason) {
    const auto blocks = static_cast<std::size_t>((size + BLOCK - 1) / BLOCK);
    std::vector<std::string> hashes(blocks);
    std::atomic<std::size_t> next{0};
    std::mutex failureGuard;
    std::string failure;
    const auto hashBlocks = [&] {
        std::vector<char> piece(PIECE);
        for (std::size_t block = next++; block < blocks; block = next++) {
            const long long offset = static_cast<long long>(block) * BLOCK;
            std::string why;
            hashes[block] = blockHash(fd, offset, std::min(BLOCK, size - offset), piece, why);
            if (!why.empty()) {
                const std::lock_guard<std::mutex> hold(failureGuard);
                failure = why;
            }
        }
    };
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t threads =
        std::min<std::size_t>({cores, MOST_THREADS, std::max<std::size_t>(blocks, 1)});
    std::vector<std::thread> helpers;
    for (std::size_t helper = 1; helper < threads; ++helper) {
        // Where the system allows no more threads, those started (and this one) hash the rest.
        try {
            helpers.emplace_back(hashBlocks);
        } catch (const std::system_error&) {
            break;
        }
    }
    hashBlocks();
    for (std::thread& helper : helpers)
        helper.join();
    if (!failure.empty()) {
        reason = failure;
        return std::nullopt;
    }
    std::string joined;
    for (const std::string& hash : hashes)
        joined += hash;
    return contentHashOfText(joined);
}

std::optional<std::string> chunkFileHash(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat file {};
    std::string reason;
    std::optional<std::string> hash;
    if (fd < 0 || ::fstat(fd, &file) != 0)
        reason = std::strerror(errno);
    else
        hash = chunkFileHash(fd, static_cast<long long>(file.st_size), reason);
    if (fd >= 0)
        ::close(fd);
    if (!hash)
        error = "cannot read the index file '" + path + "': " + reason;
    return hash;
}
