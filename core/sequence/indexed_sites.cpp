// Index matches turned into binding sites.
#include "core/sequence/indexed_sites.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "core/text/int_conversion.h"
#include "core/text/progress_hook.h"

namespace {

// The site of a match of primer's query at start (0-based) of record, read on the plus strand or, for a
// match of its reverse complement, on the minus strand. Nothing when it does not bind, or when the real
// bases hold more substitutions than the index saw (it reads N and other letters as some base).
std::optional<BindingSite> siteOfMatch(const FastaRecords& records, const SearchedPrimer& primer, long record,
                                       long long start, bool minus, const IndexSearch& search) {
    const long length = static_cast<long>(primer.query.size());
    const std::string plus =
        records.bases(record, static_cast<long>(start) + 1, static_cast<long>(start) + length);
    if (static_cast<long>(plus.size()) != length)
        return std::nullopt;
    QueryAlignment alignment;
    alignment.subject = record;
    alignment.queryStart = 1;
    alignment.queryEnd = length;
    alignment.querySeq = primer.query;
    alignment.subjectStart = static_cast<long>(start) + (minus ? length : 1);
    alignment.subjectEnd = static_cast<long>(start) + (minus ? 1 : length);
    alignment.subjectSeq = minus ? otherStrand(plus) : plus;
    // The alignment spans the whole primer: no bases beyond it are asked for.
    const SubjectBases none = [](long, long, long) { return std::string(); };
    std::optional<BindingSite> site = bindingSiteOf(alignment, primer, none, search.rules);
    if (site && site->mismatches > search.substitutions)
        return std::nullopt;
    return site;
}

// A chunk's index with the pieces of the database it holds, and what its search asks.
struct ChunkSearch {
    const ChunkIndex& index;
    const std::vector<IndexPiece>& pieces;
    const IndexSearch& search;
};

// The sites of primer in one chunk, on both strands, added to sites until they pass the limit.
void searchPrimer(const ChunkSearch& chunk, const FastaRecords& records, const SearchedPrimer& primer,
                  IndexedSites& sites) {
    for (const bool minus : {false, true}) {
        if (sites.overLimit || primer.query.empty())
            return;
        const auto take = [&](long text, long long position) {
            const IndexPiece& piece = chunk.pieces[static_cast<std::size_t>(text)];
            if (position >= piece.owned)
                return true;
            std::optional<BindingSite> site =
                siteOfMatch(records, primer, piece.record, piece.start + position, minus, chunk.search);
            if (!site)
                return true;
            if (static_cast<long>(sites.sites.size()) >= chunk.search.siteLimit) {
                sites.overLimit = true;
                return false;
            }
            sites.sites.push_back(*site);
            return true;
        };
        chunk.index.search(minus ? otherStrand(primer.query) : primer.query, chunk.search.substitutions,
                           take);
    }
}

// Threads that search a chunk's primers side by side: the chunk is only read, and each primer's sites are
// found by one thread, in the order one thread would find them.
unsigned searchThreads(std::size_t primers) {
    const unsigned MOST_THREADS = 4;
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    return static_cast<unsigned>(
        std::max<std::size_t>(1, std::min<std::size_t>({cores, MOST_THREADS, primers})));
}

} // namespace

bool findIndexedSites(const SiteIndexStore& index, const FastaRecords& records,
                      const std::vector<SearchedPrimer>& primers, const IndexSearch& search,
                      std::vector<IndexedSites>& found, std::string& error) {
    const SiteIndexManifest& manifest = index.manifest();
    for (const SearchedPrimer& primer : primers)
        if (static_cast<long long>(primer.query.size()) > manifest.layout.overlap) {
            error = "primer " + primer.query + " is longer than the " +
                    std::to_string(manifest.layout.overlap) + " bases the site index's pieces overlap";
            return false;
        }
    found.assign(primers.size(), IndexedSites());
    const long long steps = static_cast<long long>(manifest.chunks.size() * primers.size());
    std::shared_ptr<const ChunkIndex> chunkIndex;
    for (std::size_t chunk = 0; chunk < manifest.chunks.size(); ++chunk) {
        chunkIndex.reset();
        chunkIndex = index.readChunk(chunk, error);
        if (!chunkIndex)
            return false;
        const ChunkSearch chunkSearch{*chunkIndex, manifest.chunks[chunk].pieces, search};
        std::atomic<std::size_t> next{0};
        std::mutex progressGuard;
        std::size_t done = 0;
        // The first failure of any thread (out of memory): the others stop at their next primer, and it is
        // thrown again here, for the caller, once all have ended.
        std::exception_ptr failure;
        const auto searchPrimers = [&] {
            try {
                for (std::size_t i = next++; i < primers.size(); i = next++) {
                    searchPrimer(chunkSearch, records, primers[i], found[i]);
                    // Each primer in each piece of the database is one step of the search a user waits for.
                    const std::lock_guard<std::mutex> hold(progressGuard);
                    pipelineProgressValue(clampToInt(static_cast<long long>(chunk * primers.size() + ++done)),
                                          clampToInt(steps));
                }
            } catch (...) {
                const std::lock_guard<std::mutex> hold(progressGuard);
                if (!failure)
                    failure = std::current_exception();
                next = primers.size();
            }
        };
        std::vector<std::thread> helpers;
        for (unsigned helper = 1; helper < searchThreads(primers.size()); ++helper) {
            // Where the system allows no more threads (or no memory for one), those started (and this one)
            // search the rest.
            try {
                helpers.emplace_back(searchPrimers);
            } catch (const std::exception&) {
                break;
            }
        }
        searchPrimers();
        for (std::thread& helper : helpers)
            helper.join();
        if (failure)
            std::rethrow_exception(failure);
    }
    return true;
}
