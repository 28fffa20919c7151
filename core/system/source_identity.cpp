// Source identities: stat fields, an XXH3 hash of the content and their one-line record.
#include "core/system/source_identity.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "core/text/text_utils.h"

namespace {

// Folds seconds and nanoseconds into one integer, so that times compare exactly and print as a
// single word: 2 s and 5 ns give 2000000005.
long long nanosecondsOf(const timespec& time) {
    return static_cast<long long>(time.tv_sec) * 1'000'000'000LL + time.tv_nsec;
}

std::string hexOf(XXH64_hash_t hash) {
    // Sixteen digits and the ending zero. The zero padding keeps small hashes at full width, which
    // parseSourceIdentity insists on.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The content hash is left out because statIdentityOf leaves it empty: comparing it would defeat
// the shortcut in checkSource.
bool sameStat(const SourceIdentity& a, const SourceIdentity& b) {
    return a.bytes == b.bytes && a.modified == b.modified && a.inode == b.inode && a.changed == b.changed;
}

} // namespace

std::optional<SourceIdentity> statIdentityOf(const std::string& path, std::string& error) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    SourceIdentity identity;
    identity.bytes = status.st_size;
    identity.modified = nanosecondsOf(status.st_mtim);
    identity.inode = status.st_ino;
    identity.changed = nanosecondsOf(status.st_ctim);
    return identity;
}

struct ContentHasher::State {
    XXH3_state_t xxh3;
};

ContentHasher::ContentHasher() : state(std::make_unique<State>()) {
    XXH3_INITSTATE(&state->xxh3);
    XXH3_64bits_reset(&state->xxh3);
}

// Defined here, where State is complete: the header only declares it, and unique_ptr cannot delete
// an incomplete type.
ContentHasher::~ContentHasher() = default;

void ContentHasher::add(const char* bytes, std::size_t size) {
    XXH3_64bits_update(&state->xxh3, bytes, size);
}

// Taking the digest leaves the state as it is, so more bytes may be added afterwards and hex
// called again.
std::string ContentHasher::hex() const {
    return hexOf(XXH3_64bits_digest(&state->xxh3));
}

std::optional<std::string> contentHashOf(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    ContentHasher hasher;
    std::vector<char> block(1 << 20);
    for (;;) {
        // A read may bring fewer bytes than the block holds, so only the first got bytes are
        // hashed; 0 means the end of the file.
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got == 0)
            break;
        if (got < 0) {
            // A signal came before any byte was read: nothing is lost, so the read is simply
            // repeated.
            if (errno == EINTR)
                continue;
            // The message is built before close, which may overwrite errno.
            error = "cannot read " + path + ": " + std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        hasher.add(block.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    return hasher.hex();
}

// The stat comes before the hash. If the file is edited in between, the older times are recorded,
// so a later checkSource sees a difference and hashes the content again.
std::optional<SourceIdentity> sourceIdentityOf(const std::string& path, std::string& error) {
    std::optional<SourceIdentity> identity = statIdentityOf(path, error);
    if (!identity)
        return std::nullopt;
    std::optional<std::string> hash = contentHashOf(path, error);
    if (!hash)
        return std::nullopt;
    identity->contentHash = std::move(*hash);
    return identity;
}

std::string contentHashOfText(const std::string& text) {
    return hexOf(XXH3_64bits(text.data(), text.size()));
}

SourceCheck checkSource(const std::string& path, const SourceIdentity& recorded) {
    SourceCheck check;
    // On failure the state keeps its default, Unreadable, and check.error already holds the
    // reason; the same goes for the hash below.
    std::optional<SourceIdentity> now = statIdentityOf(path, check.error);
    if (!now)
        return check;
    if (sameStat(*now, recorded)) {
        check.state = SourceState::Same;
        check.now = *now;
        return check;
    }
    std::optional<std::string> hash = contentHashOf(path, check.error);
    if (!hash)
        return check;
    now->contentHash = std::move(*hash);
    // After a mere touch the times differ but the hashes match, giving Restated; check.now then
    // carries the fresh stat fields and hash, ready to be recorded.
    check.state = now->contentHash == recorded.contentHash ? SourceState::Restated : SourceState::Changed;
    check.now = std::move(*now);
    return check;
}

std::string formatSourceIdentity(const SourceIdentity& identity) {
    std::ostringstream text;
    text << "bytes " << identity.bytes << " modified " << identity.modified << " inode " << identity.inode
         << " changed " << identity.changed << " xxh3 " << identity.contentHash;
    return text.str();
}

// Reads back what formatSourceIdentity writes: five labels, each followed by its value, hence ten
// words in fixed order. A change to one function needs the same change in the other.
std::optional<SourceIdentity> parseSourceIdentity(const std::string& text) {
    const std::vector<std::string> words = str_split(text, " ");
    if (words.size() != 10 || words[0] != "bytes" || words[2] != "modified" || words[4] != "inode" ||
        words[6] != "changed" || words[8] != "xxh3")
        return std::nullopt;
    const std::optional<long long> bytes = wholeLongOf(words[1]);
    const std::optional<long long> modified = wholeLongOf(words[3]);
    const std::optional<long long> inode = wholeLongOf(words[5]);
    const std::optional<long long> changed = wholeLongOf(words[7]);
    const std::string& hash = words[9];
    // Times may be negative (before 1970), but a size or inode may not. Upper-case digits are
    // refused, as hashes are compared as text and hexOf writes lower case.
    if (!bytes || *bytes < 0 || !modified || !inode || *inode < 0 || !changed || hash.size() != 16 ||
        hash.find_first_not_of("0123456789abcdef") != std::string::npos)
        return std::nullopt;
    return SourceIdentity{*bytes, *modified, static_cast<unsigned long long>(*inode), *changed, hash};
}
