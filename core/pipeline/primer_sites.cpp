// Binding sites of searched primers, reading the database's bases once per run.
#include "core/pipeline/primer_sites.h"

#include "core/pipeline/database_layout.h"
#include "core/sequence/pcr_products.h"
#include "core/text/progress_hook.h"

// Turns a primer's BLAST alignments into sorted binding sites, using the database's bases around
// each one. The first call opens the database and the finder keeps the outcome, so a failure is
// warned of once and later calls return null at once. Null means unknown; an empty list means no
// alignment counted as a site.
std::shared_ptr<const std::vector<BindingSite>>
SiteFinder::sitesOf(const std::vector<QueryAlignment>& alignments, const SearchedPrimer& primer) {
    if (!opened) {
        opened = true;
        std::string why;
        records = openDatabaseRecords(database, why);
        if (!records) {
            unreadableReason = "the bases of the BLAST database " + database + " cannot be read: " + why;
            pipelineNotice("warning: " + unreadableReason + "; where the primers bind stays unknown");
        }
    }
    if (!records)
        return nullptr;
    const SubjectBases bases = [this](long subject, long from, long to) {
        return records->bases(subject, from, to);
    };
    auto sites = std::make_shared<std::vector<BindingSite>>();
    for (const QueryAlignment& alignment : alignments)
        if (std::optional<BindingSite> site = bindingSiteOf(alignment, primer, bases, rules))
            sites->push_back(*site);
    sortByPlace(*sites);
    return sites;
}
