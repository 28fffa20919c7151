// What an index records of the file it was built from, so that a source edited in place with its time kept,
// replaced by an older copy or only moved or touched is told apart from the one the index describes.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

struct SourceIdentity {
    long long bytes = 0;
    long long modified = 0; // modification time, nanoseconds since the epoch
    unsigned long long inode = 0;
    long long changed = 0;   // status change time (ctime), which no copy tool can set back
    std::string contentHash; // XXH3-64 of the whole content, 16 lower-case hex digits
};

// Size, times and inode of the file at path, without its hash. Nothing, with error naming the file, when
// it cannot be read.
[[nodiscard]] std::optional<SourceIdentity> statIdentityOf(const std::string& path, std::string& error);
// The XXH3-64 hash of the file's content as 16 hex digits; nothing, with error naming the file, when it
// cannot be read.
[[nodiscard]] std::optional<std::string> contentHashOf(const std::string& path, std::string& error);
// The hash contentHashOf gives, taken of bytes handed over as they are read for something else (an index
// being built), so the hash recorded is of the very bytes the index describes.
class ContentHasher {
public:
    ContentHasher();
    ~ContentHasher();
    ContentHasher(const ContentHasher&) = delete;
    ContentHasher& operator=(const ContentHasher&) = delete;
    void add(const char* bytes, std::size_t size);
    // The hash of all bytes added so far, as 16 hex digits.
    std::string hex() const;

private:
    struct State;
    std::unique_ptr<State> state;
};
// Both: what an index records of its source when it is built.
[[nodiscard]] std::optional<SourceIdentity> sourceIdentityOf(const std::string& path, std::string& error);
// The hash of a text held in memory, as contentHashOf gives a file's.
std::string contentHashOfText(const std::string& text);

enum class SourceState {
    Same,      // size, times and inode as recorded: the content is taken to be as recorded, not read
    Restated,  // they differ but the content hashes the same (a touch, a move): the record needs updating
    Changed,   // another content: what was built from the recorded source is stale
    Unreadable // the source cannot be read: error says why
};

struct SourceCheck {
    SourceState state = SourceState::Unreadable;
    SourceIdentity now; // the source as it is; its hash is empty when the state is Same
    std::string error;
};

// Compares the file at path with what was recorded of it, hashing its content only when its size, times
// or inode differ.
SourceCheck checkSource(const std::string& path, const SourceIdentity& recorded);

// One line without its end: "bytes N modified N inode N changed N xxh3 HEX".
std::string formatSourceIdentity(const SourceIdentity& identity);
// Nothing when the text is not such a line.
[[nodiscard]] std::optional<SourceIdentity> parseSourceIdentity(const std::string& text);
