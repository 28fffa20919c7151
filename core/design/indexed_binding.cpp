// The binding-site search through the site index.
#include "core/design/indexed_binding.h"

#include "core/genome/indexed_sites.h"
#include "core/sequence/database_layout.h"
#include "core/sequence/pcr_products.h"
#include "core/text/progress_hook.h"
#include "core/tools/run_failure.h"

void openSiteIndex(const std::string& database, int buildJobs, SiteIndexStore& index) {
    // Each line is flushed as it comes, so that a long build shows its progress while it runs.
    const IndexProgress progress = [](const std::string& line) {
        runEcho() << line + "\n" << std::flush;
        pipelineProgressMessage(line);
    };
    std::string error;
    // A failure is thrown, not returned: runDesign catches RunFailure and puts its text in the
    // run's outcome.
    if (!index.open(database, progress, error, ChunkLayout(), buildJobs))
        throw RunFailure("the site index of '" + database + "' cannot be used: " + error);
}

// Opens an index for this one search and lets it go on return. A caller with several searches can
// open one itself and use the overload below.
std::vector<PrimerSites> indexedBindingSites(const std::string& database, const SiteSearch& search,
                                             const std::vector<SearchedPrimer>& primers) {
    SiteIndexStore index;
    openSiteIndex(database, search.buildJobs, index);
    return indexedBindingSites(database, search, index, primers);
}

// Entry i of the result belongs to primers[i], whether or not it has sites. The database's records
// are opened on each call, even though the index is handed in.
std::vector<PrimerSites> indexedBindingSites(const std::string& database, const SiteSearch& search,
                                             const SiteIndexStore& index,
                                             const std::vector<SearchedPrimer>& primers) {
    std::string error;
    std::optional<FastaRecords> records = openDatabaseRecords(database, error);
    if (!records)
        throw RunFailure("the search for where the primers bind failed: cannot read the bases of '" +
                         database + "' as FASTA: " + error);
    const IndexSearch rules{search.mismatches, search.siteLimit, search.bindingRules};
    std::vector<IndexedSites> found;
    // The answer is kept and tested only after the chunk is let go, so that a failed search frees
    // it as well.
    const bool searched = findIndexedSites(index, *records, primers, rules, found, error);
    // Not kept through the scoring and the plug-in that follow: they would hold it for nothing.
    SiteIndexStore::forgetKeptChunk();
    if (!searched)
        throw RunFailure("the search for where the primers bind failed: " + error);
    std::vector<PrimerSites> sites;
    for (std::size_t i = 0; i < primers.size(); ++i) {
        if (found[i].overLimit) {
            const std::string& query = primers[i].query;
            // A query that does not end in the primer's 3' end holds the other strand, so it is
            // turned back before the notice names the primer.
            const std::string primer = primers[i].threePrimeAtQueryEnd ? query : otherStrand(query);
            pipelineNotice("primer " + primer + " binds at more than " + std::to_string(search.siteLimit) +
                           " sites in '" + database + "': only the first " +
                           std::to_string(search.siteLimit) + " count");
        }
        // Sorting has to come before the next step, which freezes the list as const. With a capped
        // primer it orders only the sites that were kept.
        sortByPlace(found[i].sites);
        // The list is moved into shared ownership, so copies of a PrimerSites share one list of up
        // to siteLimit sites. overLimit is a separate member and still holds after the move.
        sites.push_back({std::make_shared<const std::vector<BindingSite>>(std::move(found[i].sites)),
                         found[i].overLimit});
    }
    return sites;
}
