// What earlier searches found, kept beside the query files: a primer searched in a batch is then answered
// without running blastn again. An entry is used only for the same database files, blastn program,
// search options and bases, so a rebuilt database or other options never get an old answer, and only when
// its content hashes as written, so a damaged or half-changed entry is searched again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compat/blastall/blast_hsp.h"

// Name, size, modification time and inode of each index file of the database and of the blastn program
// found on PATH: any change to them gives another identity.
std::string searchToolsIdentity(const std::string& database);
// The whole key of one query's search.
std::string searchKey(const std::string& toolsIdentity, const std::vector<std::string>& searchOptions,
                      const std::string& bases);

// An entry's text: a header line, the XXH3 hash of the body, then the body.
std::string sealedEntry(std::string_view body);
// The body of an entry whose header and hash are right; nothing otherwise.
std::optional<std::string_view> entryBody(std::string_view text);

// The text of an entry: sealed, its body the key, then the search's numbers and pieces.
std::string cachedSearchText(const std::string& key, const BlastSearchResult& result);
// False when the text is damaged (its hash differs) or was written for another key; result then holds no
// meaning.
[[nodiscard]] bool readCachedSearch(std::string_view text, const std::string& key, BlastSearchResult& result);

// The entries of one folder, made on first store. A folder that is a symbolic link, or that cannot be
// written, is neither read nor written: what a batch could not store must not be answered from older
// entries, and the trim must never reach into another folder.
class SearchCache {
public:
    // At most this many entries and bytes stay after a trim, the newest ones.
    static constexpr std::size_t MOST_ENTRIES = 2000;
    static constexpr std::uintmax_t MOST_BYTES = 256u << 20;

    explicit SearchCache(std::string folder) : folder(std::move(folder)) {}

    [[nodiscard]] bool find(const std::string& key, BlastSearchResult& result) const;
    // Writes the entry under a temporary name in the folder and renames it, so a reader never sees half
    // of it and an existing link in its place is replaced, not followed.
    [[nodiscard]] bool store(const std::string& key, const BlastSearchResult& result,
                             std::string& error) const;
    // Removes the oldest entries (files named as the cache names them, never links or other files) past
    // mostEntries or mostBytes.
    void trim(std::size_t mostEntries = MOST_ENTRIES, std::uintmax_t mostBytes = MOST_BYTES) const;

private:
    // Why the folder cannot hold the cache (a link, not a folder, not writable); empty when it can.
    std::string unusableReason() const;
    std::string entryPath(const std::string& key) const;
    std::string folder;
};
