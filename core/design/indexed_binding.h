// Where the run's primers bind, from the site index of the database: built beside it on first use (and when
// the database changed), with its progress in the run's echo and progress messages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/design/run_settings.h"
#include "core/genome/site_index_store.h"
#include "core/sequence/binding_site.h"

// Where one primer binds; capped when it binds at more sites than the settings' limit, of which sites holds
// the first ones found.
struct PrimerSites {
    std::shared_ptr<const std::vector<BindingSite>> sites;
    bool capped = false;
};

// Opens the site index of the settings' database, building it first when needed, with its progress in the
// run's echo and progress messages. Throws RunFailure naming the file when it cannot be built or read.
void openSiteIndex(const RunSettings& settings, SiteIndexStore& index);

// The binding sites of each primer, in their order. A primer past the settings' site limit keeps the sites
// found up to it, said in a notice. Throws RunFailure naming the file when the index cannot be built or read,
// or the database's bases cannot be read.
std::vector<PrimerSites> indexedBindingSites(const RunSettings& settings,
                                             const std::vector<SearchedPrimer>& primers);
// As above, in an index the caller opened.
std::vector<PrimerSites> indexedBindingSites(const RunSettings& settings, const SiteIndexStore& index,
                                             const std::vector<SearchedPrimer>& primers);
