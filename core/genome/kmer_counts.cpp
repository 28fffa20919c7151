// Exact counts of a sequence's k-mers through the site index.
#include "core/genome/kmer_counts.h"

#include <cctype>

#include "core/sequence/binding_site.h"

namespace {

bool plainBases(const std::string& bases) {
    for (const char base : bases)
        if (std::string("ACGT").find(static_cast<char>(std::toupper(static_cast<unsigned char>(base)))) ==
            std::string::npos)
            return false;
    return true;
}

} // namespace

bool countKmers(const SiteIndexStore& index, const std::string& sequence, int k, long cap,
                std::vector<long>& counts, std::string& error) {
    counts.clear();
    if (k <= 0 || sequence.size() < static_cast<std::size_t>(k))
        return true;
    const std::size_t kmers = sequence.size() - static_cast<std::size_t>(k) + 1;
    counts.assign(kmers, 0);
    std::vector<std::string> queries(kmers);
    for (std::size_t i = 0; i < kmers; ++i) {
        std::string kmer = sequence.substr(i, static_cast<std::size_t>(k));
        if (plainBases(kmer))
            queries[i] = std::move(kmer);
    }
    const SiteIndexManifest& manifest = index.manifest();
    // Last chunk first: the first is then the one kept, which the binding-site search reads first.
    std::shared_ptr<const ChunkIndex> chunkIndex;
    for (std::size_t chunk = manifest.chunks.size(); chunk-- > 0;) {
        chunkIndex.reset();
        chunkIndex = index.readChunk(chunk, error);
        if (!chunkIndex)
            return false;
        const std::vector<IndexPiece>& pieces = manifest.chunks[chunk].pieces;
        for (std::size_t i = 0; i < kmers; ++i) {
            long& count = counts[i];
            for (const bool minus : {false, true}) {
                if (queries[i].empty() || count > cap)
                    break;
                // A piece's last bases are the next piece's first: only the owner counts them.
                const auto take = [&](long text, long long position) {
                    if (position < pieces[static_cast<std::size_t>(text)].owned)
                        ++count;
                    return count <= cap;
                };
                chunkIndex->searchExact(minus ? otherStrand(queries[i]) : queries[i], take);
            }
        }
    }
    return true;
}
