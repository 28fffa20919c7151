// The binding-site search through the site index.
#include "core/design/indexed_binding.h"

#include "core/genome/indexed_sites.h"
#include "core/sequence/database_layout.h"
#include "core/sequence/pcr_products.h"
#include "core/text/progress_hook.h"
#include "core/tools/run_failure.h"

void openSiteIndex(const RunSettings& settings, SiteIndexStore& index) {
    const IndexProgress progress = [](const std::string& line) {
        runEcho() << line << std::endl;
        pipelineProgressMessage(line);
    };
    std::string error;
    if (!index.open(settings.database, progress, error))
        throw RunFailure("the site index of '" + settings.database + "' cannot be used: " + error);
}

std::vector<PrimerSites> indexedBindingSites(const RunSettings& settings,
                                             const std::vector<SearchedPrimer>& primers) {
    SiteIndexStore index;
    openSiteIndex(settings, index);
    return indexedBindingSites(settings, index, primers);
}

std::vector<PrimerSites> indexedBindingSites(const RunSettings& settings, const SiteIndexStore& index,
                                             const std::vector<SearchedPrimer>& primers) {
    std::string error;
    std::optional<FastaRecords> records = openDatabaseRecords(settings.database, error);
    if (!records)
        throw RunFailure("the search for where the primers bind failed: cannot read the bases of '" +
                         settings.database + "' as FASTA: " + error);
    const IndexSearch search{settings.searchMismatches, settings.siteLimit, settings.bindingRules};
    std::vector<IndexedSites> found;
    const bool searched = findIndexedSites(index, *records, primers, search, found, error);
    // Not kept through the scoring and the plug-in that follow: they would hold it for nothing.
    SiteIndexStore::forgetKeptChunk();
    if (!searched)
        throw RunFailure("the search for where the primers bind failed: " + error);
    std::vector<PrimerSites> sites;
    for (std::size_t i = 0; i < primers.size(); ++i) {
        if (found[i].overLimit) {
            const std::string& query = primers[i].query;
            const std::string primer = primers[i].threePrimeAtQueryEnd ? query : otherStrand(query);
            pipelineNotice("primer " + primer + " binds at more than " + std::to_string(settings.siteLimit) +
                           " sites in '" + settings.database + "': only the first " +
                           std::to_string(settings.siteLimit) + " count");
        }
        sortByPlace(found[i].sites);
        sites.push_back({std::make_shared<const std::vector<BindingSite>>(std::move(found[i].sites)),
                         found[i].overLimit});
    }
    return sites;
}
