// Index matches turned into binding sites.
#include "core/sequence/indexed_sites.h"

#include <memory>
#include <optional>

#include "core/text/int_conversion.h"
#include "core/text/progress_hook.h"

namespace {

// The site of a match of primer's query at start (0-based) of record, read on the plus strand or, for a
// match of its reverse complement, on the minus strand. Nothing when it does not bind, or when the real
// bases hold more substitutions than the index saw (it reads N and other letters as some base).
std::optional<BindingSite> siteOfMatch(FastaRecords& records, const SearchedPrimer& primer, long record,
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

} // namespace

bool findIndexedSites(const SiteIndexStore& index, FastaRecords& records,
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
    std::shared_ptr<const ChunkIndex> chunkIndex;
    for (std::size_t chunk = 0; chunk < manifest.chunks.size(); ++chunk) {
        chunkIndex.reset();
        chunkIndex = index.readChunk(chunk, error);
        if (!chunkIndex)
            return false;
        const std::vector<IndexPiece>& pieces = manifest.chunks[chunk].pieces;
        for (std::size_t i = 0; i < primers.size(); ++i) {
            IndexedSites& sites = found[i];
            for (const bool minus : {false, true}) {
                if (sites.overLimit || primers[i].query.empty())
                    break;
                const auto take = [&](long text, long long position) {
                    const IndexPiece& piece = pieces[static_cast<std::size_t>(text)];
                    if (position >= piece.owned)
                        return true;
                    std::optional<BindingSite> site =
                        siteOfMatch(records, primers[i], piece.record, piece.start + position, minus, search);
                    if (!site)
                        return true;
                    if (static_cast<long>(sites.sites.size()) >= search.siteLimit) {
                        sites.overLimit = true;
                        return false;
                    }
                    sites.sites.push_back(*site);
                    return true;
                };
                const std::string& query = primers[i].query;
                chunkIndex->search(minus ? otherStrand(query) : query, search.substitutions, take);
            }
            // Each primer in each piece of the database is one step of the search a user waits for.
            pipelineProgressValue(
                clampToInt(static_cast<long long>(chunk * primers.size() + i + 1)),
                clampToInt(static_cast<long long>(manifest.chunks.size() * primers.size())));
        }
    }
    return true;
}
