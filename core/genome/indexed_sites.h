// Where primers bind, from the site index instead of an alignment search: every place a primer lies with at
// most a few substitutions, on both strands, checked against the database's own bases and judged by the
// binding rules as an alignment would be.
#pragma once

#include <string>
#include <vector>

#include "core/genome/site_index_store.h"
#include "core/sequence/binding_site.h"
#include "core/sequence/fasta_records.h"

struct IndexSearch {
    int substitutions = 3;  // at most, no gaps
    long siteLimit = 10000; // sites kept a primer; past them its search stops
    BindingRules rules;
};

struct IndexedSites {
    std::vector<BindingSite> sites; // chunk by chunk, in the database's order of records
    bool overLimit = false;         // more sites bind than the limit: sites holds the first ones found
};

// The binding sites of each primer, in their order. records: the database the index was built from. False,
// with error naming the file, when a chunk cannot be read, or naming the primer when it is longer than the
// index's pieces overlap (a match across two pieces would be missed).
[[nodiscard]] bool findIndexedSites(const SiteIndexStore& index, const FastaRecords& records,
                                    const std::vector<SearchedPrimer>& primers, const IndexSearch& search,
                                    std::vector<IndexedSites>& found, std::string& error);
