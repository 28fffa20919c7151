// The content hash of a site index chunk's file: the hashes of its blocks of 4 MB, hashed in turn, so that
// threads read and hash the blocks side by side. A chunk is hashed each time a run reads it, before the
// index's library reads any of it; one thread alone would add several milliseconds to each chunk's reading.
#pragma once

#include <optional>
#include <string>

// The hash of the size bytes of the open file fd, read from its start (the file's offset is left where it
// was), as 16 hex digits, the same whatever the number of threads. Nothing, with reason, when it cannot be
// read to its end.
[[nodiscard]] std::optional<std::string> chunkFileHash(int fd, long long size, std::string& reason);
// The same of the file at path, whole. Nothing, with error naming the file, when it cannot be read.
[[nodiscard]] std::optional<std::string> chunkFileHash(const std::string& path, std::string& error);
