// Where the run's primers bind, from the site index of the database: built beside it on first use (and when
// the database changed), with its progress in the run's echo and progress messages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/genome/site_index_store.h"
#include "core/sequence/binding_site.h"

// The search for where primers bind: the database's site index, or the BLAST command.
enum class SiteEngine { index, blast };

// How the run searches where primers bind, and the rules of binding.
struct SiteSearch {
    SiteEngine engine = SiteEngine::blast;
    std::string blastOptions; // of the product search, for the BLAST engine
    int mismatches = 3;       // substitutions a site found in the index may hold
    int siteLimit = 10000;    // sites kept a primer in the index's search
    int buildJobs = 0;        // chunks of the index built at once when it is built (0: as the machine allows)
    BindingRules bindingRules;
};

// Where one primer binds; capped when it binds at more sites than the settings' limit, of which sites holds
// the first ones found.
struct PrimerSites {
    std::shared_ptr<const std::vector<BindingSite>> sites;
    bool capped = false;
};

// Opens the site index of database, building it first when needed, with its progress in the run's echo and
// progress messages. Throws RunFailure naming the file when it cannot be built or read.
// A build makes buildJobs chunks at once at most (0: as many as the machine allows).
void openSiteIndex(const std::string& database, int buildJobs, SiteIndexStore& index);

// The binding sites of each primer in database, in their order. A primer past the search's site limit keeps
// the sites found up to it, said in a notice. Throws RunFailure naming the file when the index cannot be
// built or read, or the database's bases cannot be read.
std::vector<PrimerSites> indexedBindingSites(const std::string& database, const SiteSearch& search,
                                             const std::vector<SearchedPrimer>& primers);
// As above, in an index the caller opened.
std::vector<PrimerSites> indexedBindingSites(const std::string& database, const SiteSearch& search,
                                             const SiteIndexStore& index,
                                             const std::vector<SearchedPrimer>& primers);
