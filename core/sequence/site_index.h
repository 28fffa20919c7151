// The FM index of one chunk of a database: some stretches of its records (the texts), searched for every
// place a query lies with a few substitutions. Plain C++17 here; SeqAn (C++20) stays inside site_index.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Builds the index of texts (bases, either case; anything but A, C, G and T is indexed as some base, so a
// caller checks each match against the real bases) and writes it to path. texts are emptied as they are taken
// in. False, with error naming the file, when it cannot be written.
[[nodiscard]] bool writeChunkIndex(std::vector<std::string>& texts, const std::string& path,
                                   std::string& error);

// A match: the text (0-based, in the order the index was built from) and the match's first position in it
// (0-based). The receiver answers whether it wants more matches of the query.
using ChunkMatchSink = std::function<bool(long text, long long position)>;

class ChunkIndex {
public:
    ChunkIndex();
    ChunkIndex(ChunkIndex&&) noexcept;
    ChunkIndex& operator=(ChunkIndex&&) noexcept;
    ~ChunkIndex();

    // Takes in the bytes of an index file written by writeChunkIndex, read from path. The bytes are trusted:
    // a caller checks them against the hash recorded when the file was written, since damaged bytes may make
    // the index's library read past them. False, with error naming the file, when they do not read.
    [[nodiscard]] bool load(std::string_view bytes, const std::string& path, std::string& error);
    // Hands every place of the texts' plus strand where query lies with at most substitutions substitutions
    // (no gaps) to sink, in no particular order, until it answers false; places not taken cost nothing.
    void search(const std::string& query, int substitutions, const ChunkMatchSink& sink) const;
    // Hands every place where query lies exactly to sink, in no particular order, until it answers false;
    // places not taken cost nothing.
    void searchExact(const std::string& query, const ChunkMatchSink& sink) const;

private:
    struct Held;
    std::unique_ptr<Held> held;
};
