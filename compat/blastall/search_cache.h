// What earlier searches found, kept beside the query files: a primer searched in a batch is then answered
// without running blastn again. An entry is used only for the same database files, blastn program,
// search options and bases, so a rebuilt database or other options never get an old answer.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "compat/blastall/blast_hsp.h"

// Name, size, modification time and inode of each index file of the database and of the blastn program
// found on PATH: any change to them gives another identity.
std::string searchToolsIdentity(const std::string& database);
// The whole key of one query's search.
std::string searchKey(const std::string& toolsIdentity, const std::vector<std::string>& searchOptions,
                      const std::string& bases);

// The text of an entry: its key, then the search's numbers and pieces.
void writeCachedSearch(std::ostream& out, const std::string& key, const BlastSearchResult& result);
// False when the text is damaged or was written for another key; result then holds no meaning.
[[nodiscard]] bool readCachedSearch(std::istream& in, const std::string& key, BlastSearchResult& result);

// The entries of one folder, made on first store.
class SearchCache {
public:
    // At most this many entries and bytes stay after a trim, the newest ones.
    static constexpr std::size_t MOST_ENTRIES = 2000;
    static constexpr std::uintmax_t MOST_BYTES = 256u << 20;

    explicit SearchCache(std::string folder) : folder(std::move(folder)) {}

    [[nodiscard]] bool find(const std::string& key, BlastSearchResult& result) const;
    // Writes the entry under a temporary name and renames it, so a reader never sees half of it.
    [[nodiscard]] bool store(const std::string& key, const BlastSearchResult& result,
                             std::string& error) const;
    // Removes the oldest entries past mostEntries or mostBytes.
    void trim(std::size_t mostEntries = MOST_ENTRIES, std::uintmax_t mostBytes = MOST_BYTES) const;

private:
    std::string entryPath(const std::string& key) const;
    std::string folder;
};
