// An advisory lock on a file (flock), held as long as the object lives: several processes working in one
// folder take turns on what only one may do at a time.
#pragma once

#include <optional>
#include <string>

class FileLock {
public:
    enum class Kind { Shared, Exclusive };

    // Locks path (created when missing). wait: block until the lock is free; else fail at once when another
    // process holds it, with held set. Nothing, with error naming the file and the reason, on failure.
    [[nodiscard]] static std::optional<FileLock> acquire(const std::string& path, Kind kind, bool wait,
                                                         std::string& error, bool* held = nullptr);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // Replaces the locked file's contents with text, so that a process refused the lock can read who holds
    // it. False with errno set when it cannot be written.
    [[nodiscard]] bool replaceContents(const std::string& text);

private:
    explicit FileLock(int descriptor) : descriptor(descriptor) {}
    int descriptor = -1;
};
